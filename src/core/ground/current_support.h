#pragma once
// The one record that describes the support standard being worked on. There is
// exactly one per program: the application owns it and hands it by reference
// to every operation. Set-up routines overwrite the identity block, the
// database loader the database block, the support window the list and filter
// block, and the output options dialog the output block.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ground/database_cells.h"
#include "ground/unit_system.h"

namespace korvath {

struct CurrentSupport {
  // --- Identity of the current standard.
  std::string drawingNumber;   // "PS-06-14-A"
  std::string title;           // "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH"
  std::string shortTitle;      // "SHOE WITH LINE STOP"
  std::string variantType;     // "Type_A" ... "Type_F"
  std::array<std::string, 11> variantDrawings{};  // used 1..6, room for 0..10
  int variantCount = 0;
  std::string databaseName;    // "PS-06-01"
  std::string drawingName;     // folder of the drawing files
  std::string partsListName;   // folder of the parts list
  std::string seriesCode;      // "PS-06"
  std::string standardCode;    // "PS-06-14"

  // The variant letter is character 6 of variantType; empty before any set-up.
  std::string variantLetter() const { return variantType.size() > 5 ? variantType.substr(5, 1) : std::string(); }

  // --- Per-standard switches.
  int dbTableCount = 0;
  int listTable = 0;
  int secondSizeEnabled = 0;
  // The filter the series offers (at most one is set).
  bool filterNbDwg = false;
  bool filterMaxLoad = false;
  bool filterHMax = false;
  bool filterLMax = false;

  // --- Series database (written by the database loader).
  DatabaseCells dbCells;
  int dbColumnCount = 0;
  std::array<int, 6> dbRowCount{};
  std::vector<std::string> dbHeaderLabels;  // index 2..dbColumnCount used
  std::int16_t currentRow = 0;              // the standard's table row minus 1
  std::int16_t secondSizeRow = 0;

  // --- Standards list and filter (written by the support window).
  int filterColumn = 0;
  std::string filterValue;
  bool filterActive = false;       // a value other than "ALL" is chosen
  bool filterJustChanged = false;  // the next list fill opens the first listed standard
  bool filterListBuilt = false;    // the filter box holds the series' values
  // The series the filter state above was last used for. When a dispatch
  // lists another series (a Search, another window), the filter is reset.
  std::string filterSeries;

  // --- Output options (written by the output options dialog).
  std::string lengthL, lengthH, lengthL1, lengthL2;
  double lengthTotal = 0.0;
  std::string supportQuantity;
  std::string outputDrawingNumber;
  // The drawing's revision letters when a register issues it ("B"); empty
  // for a drawing exported or printed on its own, which has no revision.
  std::string outputRevision;
  std::string customNote;
  std::string outputAction;  // "Export To Cad" or "Quick View and Print"
  std::string outputTitle;

  // --- Program settings kept beside the record.
  UnitSystem unitSystem = UnitSystem::Metric;
  SteelStandard steelStandard = SteelStandard::UK;
  std::filesystem::path baseFolder;  // the folder that holds DATA
};

// A title's short form: the text before its last "- ", trimmed of blanks, or
// the whole title when it has none ("GUIDE - 2\" NB" gives "GUIDE").
std::string shortTitleOf(std::string_view title);

// Stores the title's short form. When a caption is given (the current support
// window's), it becomes the title.
void SetSupportTitle(CurrentSupport& support, std::string* currentWindowCaption);

}  // namespace korvath
