#pragma once
// One line of a parts list: the material needed to make one support of a
// drawing variant.
#include <array>
#include <string>

namespace korvath {

struct MaterialLine {
  std::string item;             // item number within the list
  std::string materialId;       // key into the master materials index
  std::string size;             // "SELECTED SIZE" stands for the standard's own size
  std::string description;
  std::string materialGrade;    // replaced from the master index
  std::string quantity;         // a number, or "VAR" for a member cut to the chosen lengths
  std::string units;            // "NUMBER", "MTRS", "SQ MTRS", "FT", "SQ FT"
  std::string lengthAllowance;  // added to the length total of a "VAR" line

  static constexpr int kFieldCount = 8;

  // Field 1..8 in file order; the empty text outside (reading) or nothing
  // (writing).
  const std::string& field(int number) const;
  void setField(int number, std::string value);

  bool operator==(const MaterialLine&) const = default;
};

// Two lines are the same material when ID, size and description are equal.
inline bool sameMaterial(const MaterialLine& a, const MaterialLine& b) {
  return a.materialId == b.materialId && a.size == b.size && a.description == b.description;
}

// A line without ID, size or description names no material: parts tables
// and material lists leave it out.
inline bool namesNoMaterial(const MaterialLine& line) {
  return line.materialId.empty() && line.size.empty() && line.description.empty();
}

}  // namespace korvath
