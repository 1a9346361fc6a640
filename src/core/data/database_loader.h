#pragma once
// The series database loader. Every series has one comma-separated database
// (DATA/DATA_<units>/PS-ss/PS-ss-01/PS-ss-01.csv): a first line with the column
// count and labels, then rows of exactly that many fields (row 1 the column
// titles, each later row one standard). Loading it fills the record's database
// block, finds the current standard's row, and for a master series rewrites
// the databases of its sibling series.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/reference_lists.h"

namespace korvath {

// Reads the database named by support.databaseName for support.drawingNumber
// into the database block and sets currentRow to the standard's row minus 1
// (unchanged when the standard is not listed). Cells are normalised as they are
// read: "2 INCH NB" becomes `2" NB`, and under the US or EU steel standard a
// UK section name takes its equivalent from references.equivalents. Any
// failure reports "An error has occured at LoadDataBase" and ends the load;
// cells read before it stay, currentRow keeps its value.
void LoadDataBase(CurrentSupport& support, const ReferenceLists& references, UserInterface& ui);

// A load that only reads, for a check of the tree: no sibling database is
// rewritten, and a standard missing from the database is left for the caller
// to find (currentRow keeps its value) rather than reported.
enum class DatabaseLoad { AsTheProgram, ReadOnly };
void LoadDataBase(CurrentSupport& support, const ReferenceLists& references, UserInterface& ui, DatabaseLoad load);

// A cell ending in "INCH NB" (and longer than that) in display form: `2" NB`.
void NormaliseSizeText(std::string& cell);

// A cell that is a UK section name, alone or followed by " (TYP)", becomes its
// US name (with an inch mark unless it starts "W", "HP" or "MC") or European
// name. Entries apply in order, each to the result of those before it.
void SubstituteUsSections(std::string& cell, std::span<const SectionEquivalent> equivalents);
void SubstituteEuSections(std::string& cell, std::span<const SectionEquivalent> equivalents);

// The sibling databases a master series rewrites, in order ("PS-07" gives
// PS-04-01, PS-05-01, PS-06-01); empty for every other series.
std::span<const std::string_view> propagationSiblings(std::string_view seriesCode);

// The bytes of a sibling database written from the master's rows (title row
// first) as the file held them: the first line " N, 2, ..., N"; in columns
// 1 .. N-1 a leading master series code becomes the sibling's; a cell that the
// reader could not get back unquoted (a comma, a line end, a leading blank) is
// written in quotes. Lines end in CR LF.
std::string siblingDatabaseContent(std::span<const std::string_view> cells, int columnCount,
                                   std::string_view masterSeries, std::string_view siblingSeries);

}  // namespace korvath
