#pragma once
// The rows of every series database of the sample catalogue: one row per
// standard of the series, in standard order, each with one value per column of
// the series' layout (series_columns.h). Column 1 holds the standard code.
#include <string>
#include <string_view>
#include <vector>

#include "sample_values.h"

namespace korvath::datagen {

using SampleRow = std::vector<SampleValue>;

// The database rows of a series (1..62), title row excluded. A sibling of a
// master series gets the master's rows with the series prefix changed, as the
// loader writes them on every load of the master.
std::vector<SampleRow> seriesDatabaseRows(int series);

// The master series whose database a sibling copies, or 0.
int masterSeries(int series);
// The siblings of a master series in the loader's order, empty for others.
const std::vector<int>& siblingSeries(int master);

// Builds one row: every column starts as "N/A", column 1 holds the standard code.
class RowBuilder {
 public:
  RowBuilder(int series, int standard);
  // Sets the column with this title; a title the layout lacks is a generator bug.
  RowBuilder& set(std::string_view title, SampleValue value);
  SampleRow take() { return std::move(row_); }

 private:
  int series_;
  SampleRow row_;
};

// The thickness of the cold insulating block under a pipe of the nominal size, millimetres.
double insulation(double nps);

// Rows of one family of support types (pipe_support_rows.cpp, steel_support_rows.cpp).
SampleRow pipeGuideRow(int series, int standard);
SampleRow shoeRow(int series, int standard);
SampleRow trunnionRow(int series, int standard);
SampleRow trunnionFittingRow(int series, int standard);
SampleRow uBoltRow(int series, int standard);
SampleRow clampRow(int series, int standard);
SampleRow slideAssemblyRow(int series, int standard);
SampleRow shoeHoldDownRow(int series, int standard);
SampleRow reinforcingPadRow(int series, int standard);
SampleRow vesselGuideRow(int series, int standard);
SampleRow hangerLugRow(int series, int standard);
SampleRow shearLugRow(int series, int standard);
SampleRow cantileverRow(int series, int standard);
SampleRow frameRow(int series, int standard);
SampleRow trimmerRow(int series, int standard);
SampleRow teePostRow(int series, int standard);
SampleRow columnRow(int series, int standard);
SampleRow reliefValveRow(int series, int standard);
SampleRow vesselCantileverRow(int series, int standard);

}  // namespace korvath::datagen
