#!/usr/bin/python3
"""Compares the report lists written by Korvath with the workbooks LibreOffice
made of them: every row and cell of the CSV file is in the sheet (numbers as
numbers), and the lists hold the rows expected of the report."""
import csv
import os
import sys

import openpyxl

HEADINGS = {
    "ReportSummaryFile": ["ITEM", "SUPPORT", "SHORT DESC", "L=", "H=", "L1=", "L2=", "QTY", "CUSTOM NOTE"],
    "ReportMaterialList": ["ITEM", "ID", "SIZE", "DESCRIPTION", "SPECIFICATION", "QTY", "UNITS"],
    "ReportDrawingList": ["ITEM", "SUPPORT", "TITLE"],
}


def as_sheet_value(text):
    try:
        number = float(text)
    except ValueError:
        return text
    return number


def main():
    which, csv_folder, xlsx_folder = sys.argv[1:4]
    problems = []
    tables = {}
    for name, headings in HEADINGS.items():
        raw = open(os.path.join(csv_folder, name + ".csv"), "rb").read()
        if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
            problems.append(f"{name}: rows do not all end in CR LF")
        rows = list(csv.reader(raw.decode("utf-8").splitlines()))
        tables[name] = rows
        if rows[0] != headings:
            problems.append(f"{name}: heading row {rows[0]}")
        for number, row in enumerate(rows[1:], 1):
            if row[0] != str(number):
                problems.append(f"{name}: row {number} has item {row[0]}")
            if len(row) != len(headings):
                problems.append(f"{name}: row {number} has {len(row)} values")
        path = os.path.join(xlsx_folder, name + ".xlsx")
        if not os.path.exists(path):
            problems.append(f"{name}: no workbook")
            continue
        sheet = openpyxl.load_workbook(path).active
        cells = [[c for c in r] for r in sheet.iter_rows(values_only=True)]
        if len(cells) != len(rows):
            problems.append(f"{name}: {len(cells)} sheet rows for {len(rows)} file rows")
        for r, (row, sheet_row) in enumerate(zip(rows, cells), 1):
            for c, text in enumerate(row):
                got = sheet_row[c] if c < len(sheet_row) else None
                want = as_sheet_value(text)
                if isinstance(want, float):
                    ok = isinstance(got, (int, float)) and abs(got - want) < 1e-9
                else:
                    ok = (got or "") == want or (isinstance(got, str) and got.strip() == want.strip())
                if not ok:
                    problems.append(f"{name}: cell {r},{c + 1} is {got!r}, file holds {text!r}")
                    break

    summary, materials, drawings = (tables[n] for n in HEADINGS)
    if which == "sample":
        expect = len(summary) - 1
        if expect < 30 or len(drawings) - 1 != expect:
            problems.append(f"sample: {expect} summary rows, {len(drawings) - 1} drawings")
        if summary[1][1] != "PS-01-03-A" or summary[1][7] != "2":
            problems.append(f"sample: first summary row {summary[1]}")
        if len(materials) < 6:
            problems.append("sample: material list nearly empty")
    else:
        notes = sorted(row[8] for row in summary[1:])
        if notes != ['6" LINE', "LINE 4, GRID C2"]:
            problems.append(f"marks: notes read back as {notes}")
    for problem in problems:
        print(problem)
    print(f"{which}: {len(summary) - 1} summary rows, {len(materials) - 1} material lines, "
          f"{len(drawings) - 1} drawings checked against LibreOffice")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
