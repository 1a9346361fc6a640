#pragma once
// The fixed text conversions of the two unit systems: inch marks on the sheet,
// on pages and in drawing texts, steel-section names, nominal shoe heights in
// titles, weights, and the number format of report totals. Each takes a text
// and returns a text and never fails. Data texts are already in the unit
// system of their tree; nothing here computes or changes precision.
#include <locale>
#include <span>
#include <string>
#include <string_view>

#include "data/reference_lists.h"
#include "ground/unit_system.h"

namespace korvath {

// The inch mark is the ASCII double quote.
inline constexpr char kInchMark = '"';

// A dimension value on the support sheet: in the inch system a trailing "in"
// becomes the mark; in both systems every inner "in" and the character after
// it become mark and blank ("Min 50" gives `M" 50`).
std::string InchMarksForSheet(std::string_view text, UnitSystem units);

// A dimension value on the quick-view and print pages: in the inch system
// every value ends with the mark ("50" gives `50"`, "N/A" gives `N/A"`).
std::string InchMarksForPage(std::string_view text, UnitSystem units);

// A drawing text on a page or a parts-table text: under the US or EU steel
// standard a text that is exactly a UK section name takes its equivalent
// (rows in file order, each on the result of the one before); then inch marks,
// where an "in" becomes a bare mark and nothing after it is dropped.
std::string InchMarksForText(std::string_view text, UnitSystem units, SteelStandard steel,
                             std::span<const SectionEquivalent> partsListEquivalents);

// The rows of the parts-list section table that are in force (the first
// `partsListEquivalentCount`: a failed load may leave more in the list).
std::span<const SectionEquivalent> partsListEquivalentsInForce(const ReferenceLists& lists);

// Nominal shoe heights ending a text take their fixed inch equivalents:
// "... x 200 HIGH" ends `x 8" HIGH`.
std::string HeightsToInches(std::string_view text);

// A standard title in the inch system: "SHOE - 36 INCH NB x 100 HIGH" becomes
// `SHOE - 36"NB x 4" HIGH`; titles not ending in "HIGH" only pass HeightsToInches.
std::string InchTitle(std::string_view title);

// A weight ending "= 12.5 Kg" ends "= 27.55 lb" (pounds truncated downwards to
// two decimals). Other texts come back trimmed (shorter than four: unchanged).
std::string KgToLb(std::string_view text);

// Decimal point and thousands separator of report numbers.
struct NumberFormat {
  std::string decimalPoint = ".";
  std::string thousandsSeparator = ",";
};

// The number format of a locale's numeric punctuation.
NumberFormat numberFormatOf(const std::locale& locale);
// The user's regional number format, read from the environment's locale (the
// plain format when the environment names a locale the system does not have).
NumberFormat userNumberFormat();

// A number with the given decimals (0 to 6), rounded half away from zero,
// thousands grouped: 12345.678 with 1 decimal gives "12,345.7".
std::string FormatNumber(double value, int decimals, const NumberFormat& format);

// A report total with two decimals, thousands separators and a trailing blank
// ("1,234.50 "); an empty text, a text that is not a number, or a number of a
// million or more, unchanged.
std::string FormatReportNumber(std::string_view text, const NumberFormat& format);

}  // namespace korvath
