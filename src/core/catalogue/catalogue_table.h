#pragma once
// The catalogue of the 1677 standard drawings: one row per drawing number with
// everything its set-up routine needs. The table is built once from the series
// rules (size lists, folder ranges) and never changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/drawing_number.h"

namespace korvath {

enum class SeriesFilter { None, NbDwg, MaxLoad, HMax, LMax };

struct CatalogueRow {
  std::string drawingNumber;  // "PS-06-14-A"
  std::string title;          // "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH"
  char letter = 'A';          // the key's tenth character
  int variantCount = 1;       // letters A.. of the standard
  std::string databaseName;   // series code + "-01"
  std::string drawingName;    // folder of the drawing files
  std::string partsListName;  // folder of the parts list
  SeriesFilter filter = SeriesFilter::None;
  int series = 0;             // 1..62
  int standard = 0;           // 1..

  std::string standardCode() const { return standardCodeOf(drawingNumber); }
  std::string seriesCode() const { return seriesCodeOf(drawingNumber); }
  // Drawing number of variant k (1-based) of the same standard.
  std::string variantDrawing(int k) const;
};

class Catalogue {
 public:
  // The program's catalogue, built on first use.
  static const Catalogue& instance();

  // Rows in ascending drawing-number order.
  const std::vector<CatalogueRow>& rows() const { return rows_; }
  // The row whose drawing number equals the text exactly (case-sensitive), or null.
  const CatalogueRow* find(std::string_view drawingNumber) const;
  // Rows of one series (1..62), in order.
  std::vector<const CatalogueRow*> seriesRows(int series) const;

 private:
  Catalogue();
  std::vector<CatalogueRow> rows_;
  // Index by (series, standard, letter) for constant-time lookup.
  std::vector<int> index_;
};

// Formats a series or standard number with two digits: 6 gives "06".
std::string twoDigits(int number);

}  // namespace korvath
