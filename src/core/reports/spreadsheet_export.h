#pragma once
// Load to Excel: the list on show written to a fixed comma-separated file in
// DATA/GENSETS, every value quoted and every row ended by CR LF, then opened
// in the spreadsheet program. A text the spreadsheet would run as a formula
// is written with an apostrophe in front (see ground/csv_fields.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ground/data_tree.h"
#include "ground/user_interface.h"
#include "reports/report_views.h"

namespace korvath {

// The material list with its masses, the file that Load to Excel writes
// beside the material list: it has no view of its own.
inline constexpr std::string_view kMassListKind = "Pipe Support Mass List";

// The file of a report kind (ReportSummaryFile.csv, ReportMaterialList.csv,
// ReportDrawingList.csv, ReportMassList.csv); nothing for the project list.
std::optional<GensetsFile> spreadsheetFileOf(std::string_view reportKind);

// The heading row and the rows of the table, columns as the kind has them.
// A double quote inside a value is written twice, so the value reads back whole.
std::string spreadsheetContent(std::string_view reportKind, const PageTable& table);

// The same file built a row at a time, for lists too long to hold twice:
// `forEachRow(add)` calls add(row) for every row in order, and is called
// twice (once to size the text, once to fill it).
std::string spreadsheetContent(std::string_view reportKind,
                               const std::function<void(const std::function<void(const TableRow&)>&)>& forEachRow);

// Replaces the file through a temporary file. A file that exists without write
// permission counts as locked (permission denied) and stays as it was.
std::error_code writeSpreadsheetFile(const std::filesystem::path& file, std::string_view content);

// Starting another program, as a port so that tests can record it.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // The full path of a program found on the search path, or empty.
  virtual std::string findProgram(const std::string& name) = 0;
  // Starts the program with these arguments, each passed as it is (no shell);
  // true when it started.
  virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Hands the file to the desktop's default application; true when that worked.
  virtual bool openWithDesktop(const std::filesystem::path& file) = 0;
};

// Opens the file in LibreOffice Calc (localc, else libreoffice --calc) where
// installed, otherwise in the desktop's application for the file. True when
// something started.
bool OpenInSpreadsheet(const std::filesystem::path& file, ProgramStarter& starter);

// The message shown when nothing could open the file.
std::string spreadsheetNotStartedMessage(const std::filesystem::path& file);

// Writes the list of the view to its file in DATA/GENSETS (the material list
// also to ReportMassList.csv, with its masses) and opens the first. A
// write that fails shows "Cannot proceed, the file may already be open in
// Excel" (permission denied) or the "Un-Known error" text, titled "Alert", and
// the file as it was is opened. Nothing happens for the project list.
void LoadToExcel(const ReportView& view, const std::filesystem::path& baseFolder, ProgramStarter& starter,
                 UserInterface& ui);

}  // namespace korvath
