/*
 * Builds the text of a sample support schedule in CSV form. A header names the support number, the
 * four lengths L, H, L1 and L2 and a custom note, followed by one row per entry of a fixed table,
 * in table order. Each row ends in CR LF, and the note is wrapped in double quotes so that commas
 * inside it stay in one field.
 */
#include "sample_report.h"

namespace korvath::datagen {
namespace {

// Each entry is one row of the schedule. A support number may appear on several rows, and
// identical rows stand for identical supports placed more than once.
struct ReportLine {
  const char* support;
  // These are written through std::to_string as plain integers, so an absent length appears as 0.
  int l, h, l1, l2;  // millimetres; 0 where the support has no such length
  const char* note;  // quoted in the file, so it may hold commas
};

// The pipe rack and pump area of a small unit: shoes and guides on the rack,
// goal posts and tee posts at grade, trunnions and hangers round the pumps.
const ReportLine kLines[] = {
    {"PS-04-10-A", 0, 0, 0, 0, "LINE 6-P-1001-A1A, RACK GRID C2"},
    {"PS-04-10-A", 0, 0, 0, 0, "LINE 6-P-1001-A1A, RACK GRID C3"},
    {"PS-05-10-A", 0, 0, 0, 0, "LINE 6-P-1001-A1A, RACK GRID C4"},
    {"PS-06-14-A", 0, 0, 0, 0, "LINE 8-P-1002-A1A, RACK GRID C2"},
    {"PS-04-13-A", 0, 0, 0, 0, "LINE 8-P-1002-A1A, RACK GRID C3"},
    {"PS-07-14-A", 0, 0, 0, 0, "LINE 8-P-1002-A1A, ANCHOR AT GRID C5"},
    {"PS-05-07-A", 0, 0, 0, 0, "LINE 4-CW-2001-B1A"},
    {"PS-05-07-A", 0, 0, 0, 0, "LINE 4-CW-2001-B1A"},
    {"PS-04-07-A", 0, 0, 0, 0, "LINE 4-CW-2001-B1A"},
    {"PS-09-19-A", 0, 0, 0, 0, "LINE 12-HC-3001-C1A, HOT LINE ON SLIDE PAD"},
    {"PS-09-19-A", 0, 0, 0, 0, "LINE 12-HC-3001-C1A, HOT LINE ON SLIDE PAD"},
    {"PS-08-19-A", 0, 0, 0, 0, "LINE 12-HC-3001-C1A"},
    {"PS-11-07-A", 0, 0, 0, 0, "LINE 4-RG-4001-D1B, COLD SERVICE"},
    {"PS-10-07-A", 0, 0, 0, 0, "LINE 4-RG-4001-D1B, COLD SERVICE"},
    {"PS-13-07-A", 0, 0, 0, 0, "LINE 4-RG-4001-D1B, ANCHOR"},
    {"PS-01-03-A", 0, 0, 0, 0, "LINE 4-N-5001-A1A"},
    {"PS-01-03-A", 0, 0, 0, 0, "LINE 4-N-5001-A1A"},
    {"PS-02-04-A", 0, 0, 0, 0, "LINE 6-N-5002-A1A"},
    {"PS-03-02-A", 0, 0, 0, 0, "LINE 3-IA-5003-A1A"},
    {"PS-28-06-A", 0, 0, 0, 0, "LINE 2-IA-5004-A1A"},
    {"PS-28-06-A", 0, 0, 0, 0, "LINE 2-IA-5004-A1A"},
    {"PS-29-08-A", 0, 0, 0, 0, "LINE 3-W-5005-A1A"},
    {"PS-32-03-A", 0, 0, 0, 0, "LINE 4-FW-5006-A1A"},
    {"PS-33-02-A", 0, 0, 0, 0, "LINE 3-CH-5007-S1A, STAINLESS"},
    {"PS-36-04-A", 1800, 1500, 0, 0, "PUMP P-101 A/B SUCTION, GRADE"},
    {"PS-36-04-A", 1800, 1500, 0, 0, "PUMP P-102 A/B SUCTION, GRADE"},
    {"PS-38-03-B", 1200, 1000, 0, 0, "PUMP P-101 A/B DISCHARGE"},
    {"PS-43-05-C", 0, 1500, 450, 450, "TWO LINES, GRID D7"},
    {"PS-43-05-C", 0, 1250, 450, 300, "TWO LINES, GRID D8"},
    {"PS-46-09-A", 0, 1250, 0, 0, "LINE 10-P-1010-A1A, AT GRADE"},
    {"PS-34-05-A", 850, 0, 0, 0, "OFF COLUMN C4, EL 104500"},
    {"PS-35-07-B", 1100, 0, 0, 0, "OFF COLUMN C6, EL 104500"},
    {"PS-40-06-A", 1300, 0, 0, 0, "BETWEEN BEAMS B2 AND B3"},
    {"PS-20-01-A", 350, 0, 0, 0, "ELBOW TRUNNION, LINE 10-P-1010-A1A"},
    {"PS-21-06-A", 0, 0, 0, 0, "UNDER TRUNNION, LINE 10-P-1010-A1A"},
    {"PS-26-05-B", 0, 0, 0, 0, "TRUNNION HOLD DOWN, PUMP P-101"},
    {"PS-51-05-A", 0, 0, 0, 0, "UNDER SHOE, LINE 8-P-1002-A1A"},
    {"PS-53-05-A", 0, 0, 0, 0, "PAD AT GUIDE, LINE 8-P-1002-A1A"},
    {"PS-60-03-A", 0, 0, 0, 0, "SPRING HANGER SH-01"},
    {"PS-60-03-A", 0, 0, 0, 0, "SPRING HANGER SH-02"},
    {"PS-54-03-A", 600, 0, 0, 0, "VESSEL V-201, NOZZLE N3"},
    {"PS-57-02-A", 900, 500, 0, 0, "VESSEL V-201, LINE 6-P-1020-A1A"},
    {"PS-59-04-A", 0, 0, 0, 0, "VESSEL V-201, VERTICAL LINE GUIDE, EL 108200"},
    {"PS-49-05-A", 0, 0, 0, 0, "RELIEF VALVE PSV-301"},
    {"PS-06-14-A", 0, 0, 0, 0, "LINE 8-P-1002-A1A, RACK GRID C6"},
};

}  // namespace

// The whole file is built in one string by appending. The header has the same six fields as each
// row, and the table's order is kept, so the second PS-06-14-A stays last.
std::string sampleReportContent() {
  std::string out = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  // The note is the only quoted field; the support number and the four lengths are written bare.
  for (const ReportLine& line : kLines)
    out += std::string(line.support) + "," + std::to_string(line.l) + "," + std::to_string(line.h) + "," +
           std::to_string(line.l1) + "," + std::to_string(line.l2) + ",\"" + line.note + "\"\r\n";
  // The text ends with the last row's CR LF, with no further blank line.
  return out;
}

}  // namespace korvath::datagen
