/*
 * Works out the extra member length a drawing's series adds, from the leading numbers of the
 * chosen L and H, and adds it to the sum of all four chosen lengths.
 */
#include "catalogue/series_lengths.h"

#include "ground/drawing_number.h"
#include "ground/value_reader.h"

namespace korvath {

double AddSeriesLengths(std::string_view drawingNumber, std::string_view lengthL, std::string_view lengthH) {
  const std::string series = seriesCodeOf(drawingNumber);
  const double l = LeadingNumber(lengthL);
  const double h = LeadingNumber(lengthH);
  if (series == "PS-36" || series == "PS-37" || series == "PS-45") return h;
  if (series == "PS-55") return l;
  if (series == "PS-56") return 0.41 * h;
  if (series == "PS-57") return h + 0.82 * h + l;
  return 0.0;
}

double MemberLengthTotal(std::string_view drawingNumber, std::string_view lengthL, std::string_view lengthH,
                         std::string_view lengthL1, std::string_view lengthL2) {
  // L and H count once as chosen and again in the extra. For PS-36 with L 1500 and H 1000 the
  // total is 1500 + 1000 + 1000 = 3500, before L1 and L2 are added.
  return LeadingNumber(lengthL) + LeadingNumber(lengthH) + LeadingNumber(lengthL1) + LeadingNumber(lengthL2) +
         AddSeriesLengths(drawingNumber, lengthL, lengthH);
}

}  // namespace korvath
