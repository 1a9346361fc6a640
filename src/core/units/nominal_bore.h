#pragma once
// Nominal pipe bores, written the ways designers write them: in inches
// ("8 INCH NB", `8" NB`, "8in", "1-1/2") or in millimetres ("DN200", "200 NB").
// The catalogue names every bore in inches; the metric name of a bore is its
// DN from the standard pairing of pipe sizes (8 inch is DN 200).
#include <optional>
#include <string_view>
#include <vector>

namespace korvath {

// One bore in both names.
struct NominalBore {
  double inches;     // 0.5, 1.5, 8 ...
  int millimetres;   // its DN: 15, 40, 200 ...
};

// The bores pipe supports are made for, 1/2 inch (DN 15) to 48 inch (DN 1200).
const std::vector<NominalBore>& nominalBores();

// The bore of a DN ("200" gives 8 inch) and of an inch size; nothing for a
// number that is no bore of the pairing.
std::optional<NominalBore> boreOfMillimetres(double millimetres);
std::optional<NominalBore> boreOfInches(double inches);

// An inch number as written in sizes: "8", "1.5", "3/4", "1-1/2"; nothing for
// any other text.
std::optional<double> parseInchNumber(std::string_view text);

// The bores a size text names, in order: a number followed by an inch mark,
// " INCH" or a closing "in" ("SHOE - 8 INCH NB x 150 HIGH" gives 8,
// `1 INCH NB x 2" NB` gives 1 and 2, "TRUNNION HOLD DOWN - 6in" gives 6).
// Other numbers (heights, lengths, "M12") name no bore.
std::vector<double> boresNamedIn(std::string_view text);

}  // namespace korvath
