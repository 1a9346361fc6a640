#pragma once
// One value of the sample data, kept in millimetres and kilograms and written
// for either unit tree: lengths in millimetres or in inches ("3/8in"), masses
// in "Kg" or "lb", maximum lengths as "L 1500 MAX" or "L 59in MAX".
#include <string>

#include "ground/unit_system.h"

namespace korvath::datagen {

class SampleValue {
 public:
  // A text written the same in both trees (codes, section names, "N/A").
  static SampleValue text(std::string value);
  // A text that differs between the trees (rod threads, for example).
  static SampleValue dual(std::string metric, std::string inches);
  static SampleValue notApplicable() { return text("N/A"); }
  static SampleValue length(double millimetres);
  // Two lengths "A x B" (plate or pad sizes), with an optional word after them.
  static SampleValue size(double first, double second, std::string suffix = {});
  static SampleValue mass(double kilograms);
  // A maximum length: letter "L", "H", "L1" or "L2" and the length.
  static SampleValue maximum(std::string letter, double millimetres);
  // "2 INCH NB": the nominal-bore label of a pipe size.
  static SampleValue nominalBore(const std::string& size) { return text(size + " INCH NB"); }

  std::string render(UnitSystem units) const;
  bool isNotApplicable() const { return kind_ == Kind::Text && metric_ == "N/A"; }
  // The millimetres, kilograms or maximum length the value holds; 0 for texts.
  double number() const { return first_; }

 private:
  enum class Kind { Text, Dual, Length, Size, Mass, Maximum };
  Kind kind_ = Kind::Text;
  std::string metric_, inches_;  // texts, or the letter and suffix
  double first_ = 0, second_ = 0;
};

// Millimetres as whole millimetres ("273", "6") or one decimal where it
// matters ("60.3").
std::string millimetreText(double millimetres);
// Inches to the nearest 1/8 (1/16 below one inch), as "2-3/8", "3/8", "12".
std::string inchFractionText(double inches);
// A number with at most the given decimals and no trailing zeros.
std::string plainNumber(double value, int decimals);

}  // namespace korvath::datagen
