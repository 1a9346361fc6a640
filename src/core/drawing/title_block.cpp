/*
 * Turns placeholder texts from the border into title-block values. A MAT name first becomes its
 * material cell, cut in length for columns 4 and 5, and the result is then matched against the
 * output-field names. Date and time come from the local clock in the locale's short date format.
 */
#include "drawing/title_block.h"

#include <clocale>
#include <ctime>

#include "ground/character_count.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

// The material cell that a "MAT<r>_<c>" text names, or nothing.
const std::string* materialCell(std::string_view text, const MaterialTable& material, int& column) {
  for (int r = 1; r <= MaterialTable::kRows; ++r) {
    for (int c = 1; c <= MaterialTable::kColumns; ++c) {
      // Exact match against each built name, so "MAT3_4" gives row 3, column 4, and "MAT11_1"
      // matches nothing.
      if (text == "MAT" + std::to_string(r) + "_" + std::to_string(c)) {
        column = c;
        return &material.at(r, c);
      }
    }
  }
  return nullptr;
}

}  // namespace

std::string TitleBlockField(std::string_view text, const CurrentSupport& support, const MaterialTable& material,
                            std::string_view dateTime) {
  std::string result(text);
  int column = 0;
  if (text.starts_with("MAT")) {
    if (const std::string* cell = materialCell(text, material, column)) {
      result = *cell;
      const std::size_t characters = characterCount(result);
      if ((column == 4 && characters > 21) || (column == 5 && characters >= 32))
        result = std::string(firstCharacters(result, 24));
    }
  }
  // These tests use the result, so a material cell that holds a field name is replaced as well.
  if (result == "DATE/TIME") return std::string(dateTime);
  if (result == "SUPPORT_NO") return support.drawingNumber;
  if (result == "NUMBER_OFF") return support.supportQuantity;
  if (result == "DRAWING_NO") return titleBlockDrawingNumber(support);
  if (result == "CUSTOM_NOTE") return "CUSTOM NOTE: " + support.customNote;
  if (result == "TITLE") return HeightsToInches("TITLE:  " + support.outputTitle);
  return result;
}

std::string titleBlockDrawingNumber(const CurrentSupport& support) {
  if (support.outputRevision.empty()) return support.outputDrawingNumber;
  return support.outputDrawingNumber + " REV " + support.outputRevision;
}

std::string currentDateTimeText() { return dateTimeText(std::time(nullptr)); }

std::string dateTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char date[64] = {}, time[64] = {};
  // %x gives the locale's date; the time is always 24-hour hours and minutes.
  std::strftime(date, sizeof date, "%x", &local);
  std::strftime(time, sizeof time, "%H:%M", &local);
  return std::string(date) + "   " + time;
}

}  // namespace korvath
