#pragma once
// A small tree for export tests: a main drawing with dimension markers, value
// texts and border placeholders, a border of eight lines and six texts, a
// parts list and the lists the export reads, with a record that names them.
#include <string>
#include <string_view>
#include <vector>

#include "recording_user_interface.h"
#include "app/session.h"
#include "test_support.h"

namespace korvath::testing {

// Writes drawing files in the layouts the export rewrites: one item a line,
// group codes and values, every entity opened by "AcDbEntity".
class ExportDxf {
 public:
  enum class Alignment { None, BorderField, DimensionValue };

  ExportDxf();
  // Short layout for "Continuous" (and for `shortLayout`), long otherwise.
  ExportDxf& line(double x1, double y1, double x2, double y2, std::string_view colour = "7",
                  std::string_view lineType = "Continuous", std::string_view layer = "0", bool shortLayout = false);
  ExportDxf& text(double x, double y, std::string_view text, Alignment alignment = Alignment::None,
                  double alignX = 0, double alignY = 0, std::string_view layer = "0");
  ExportDxf& raw(std::string_view item);
  std::string bytes() const { return bytes_ + "  0\r\nEOF\r\n"; }

  static std::string num(double v);

 private:
  ExportDxf& pair(std::string_view code, std::string_view value);
  std::string bytes_;
};

class ExportTree {
 public:
  ExportTree();

  // The standard's database row: cells by column (row 1 holds titles).
  void setColumn(int column, const std::string& title, const std::string& value);
  void writeMainDrawing(const ExportDxf& drawing, UnitSystem units = UnitSystem::Metric);
  // The main drawing the tree starts with (see the .cpp for its contents).
  static ExportDxf standardDrawing();

  ScratchFolder folder;
  RecordingUserInterface ui;
  Session session{ui};
  CurrentSupport& support = session.support;
};

// A TEXT record of an exported drawing, by item position after "AcDbEntity".
struct ExportedText {
  std::string x, y, text, item22, item24, item26;
};
std::vector<ExportedText> exportedTexts(const std::vector<std::string>& items);
// The text record whose text equals `text`, or null.
const ExportedText* findText(const std::vector<ExportedText>& texts, std::string_view text);

}  // namespace korvath::testing
