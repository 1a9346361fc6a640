#include "export/drawing_number_counter.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

std::filesystem::path counterFile(const std::filesystem::path& baseFolder) {
  return gensetsFile(baseFolder, GensetsFile::DrawingCounter);
}

// A whole number as plain digits; the counter never holds a fraction.
std::string wholeNumberText(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(value));
  return buffer;
}

}  // namespace

std::string padDrawingNumber(std::string_view text) {
  const double number = LeadingNumber(text);
  std::string prefix;
  if (number < 10)
    prefix = "0000";
  else if (number < 100)
    prefix = "000";
  else if (number < 1000)
    prefix = "00";
  else if (number < 10000)
    prefix = "0";
  return prefix + std::string(text);
}

void LoadDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui) {
  std::optional<std::string> content = readWholeFile(counterFile(baseFolder), FileKind::Settings);
  std::optional<std::string_view> value;
  if (content) {
    ValueReader reader(*content);
    value = reader.next();
  }
  if (!value) {
    reportError(ui, "LoadDrawingNo");
    return;
  }
  drawingNumber = padDrawingNumber(*value);
}

void SaveDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui) {
  const std::string next = wholeNumberText(LeadingNumber(drawingNumber) + 1);
  if (writeFileReplacing(counterFile(baseFolder), ValueWriter().text(next).content())) {
    reportError(ui, "SaveDrawingNo");
    return;
  }
  drawingNumber = next;
  LoadDrawingNo(baseFolder, drawingNumber, ui);
}

}  // namespace korvath
