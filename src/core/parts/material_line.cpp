/*
 * Maps field numbers 1 to 8 onto the line's members through a table of member pointers in file
 * order, so that readers and writers can walk a line by number.
 */
#include "parts/material_line.h"

namespace korvath {
namespace {

constexpr std::array<std::string MaterialLine::*, MaterialLine::kFieldCount> kFields = {
    &MaterialLine::item,          &MaterialLine::materialId, &MaterialLine::size,  &MaterialLine::description,
    &MaterialLine::materialGrade, &MaterialLine::quantity,   &MaterialLine::units, &MaterialLine::lengthAllowance};

}  // namespace

const std::string& MaterialLine::field(int number) const {
  static const std::string empty;
  // A number out of range gives one shared empty text rather than any member.
  if (number < 1 || number > kFieldCount) return empty;
  return this->*kFields[static_cast<std::size_t>(number - 1)];
}

void MaterialLine::setField(int number, std::string value) {
  if (number < 1 || number > kFieldCount) return;
  this->*kFields[static_cast<std::size_t>(number - 1)] = std::move(value);
}

}  // namespace korvath
