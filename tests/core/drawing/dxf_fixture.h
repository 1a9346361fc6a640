#pragma once
// Writes small drawing files in the layouts the reader recognises: each entity
// starts with "AcDbEntity" followed by group code and value items, one a line.
#include <cstdio>
#include <string>
#include <string_view>

namespace korvath::testing {

class DxfFixture {
 public:
  // A header of `fillerItems` items before the first entity (the reader never
  // keeps the first 27 items of a file).
  explicit DxfFixture(int fillerItems = 40) {
    for (int k = 0; k + 1 < fillerItems; k += 2) pair("999", "header");
    if (fillerItems % 2) item("0");
  }

  DxfFixture& item(std::string_view value) {
    bytes_ += value;
    bytes_ += "\r\n";
    ++items_;
    return *this;
  }
  DxfFixture& pair(std::string_view code, std::string_view value) { return item(code).item(value); }

  // Continuous lines use the short layout; "CENTER" and "DASHED" the long one
  // (an extra 48 pair before the subclass) unless `longLayout` says otherwise.
  DxfFixture& line(double x1, double y1, double x2, double y2, std::string_view colour = "7",
                   std::string_view lineType = "Continuous", int longLayout = -1) {
    entityHead(colour, lineType, longLayout, "AcDbLine");
    pair("10", num(x1)).pair("20", num(y1)).pair("30", "0.0");
    pair("11", num(x2)).pair("21", num(y2)).pair("31", "0.0");
    return *this;
  }
  DxfFixture& arc(double cx, double cy, double r, double startDeg, double endDeg, std::string_view colour = "7",
                  std::string_view lineType = "Continuous", int longLayout = -1) {
    entityHead(colour, lineType, longLayout, "AcDbCircle");
    pair("10", num(cx)).pair("20", num(cy)).pair("30", "0.0").pair("40", num(r));
    pair("100", "AcDbArc").pair("50", num(startDeg)).pair("51", num(endDeg));
    return *this;
  }
  // `raw` is written as the group 1 value line as it stands (it may hold commas).
  DxfFixture& text(double x, double y, std::string_view raw, std::string_view colour = "7") {
    entityHead(colour, "Continuous", 0, "AcDbText");
    pair("10", num(x)).pair("20", num(y)).pair("30", "0.0").pair("40", "12.0");
    pair("1", raw);
    return *this;
  }
  DxfFixture& end() { return pair("0", "EOF"); }

  // The number (counting from 0) that the next entity's "AcDbEntity" item will have.
  int nextMarkerNumber() const { return items_ + 3; }
  // Items written so far, counting from 0 as the reader does (the next item's number).
  int itemNumber() const { return items_; }
  const std::string& bytes() const { return bytes_; }

  static std::string num(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    std::string s(buffer);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s += '0';
    return s;
  }

 private:
  void entityHead(std::string_view colour, std::string_view lineType, int longLayout, std::string_view subclass) {
    bool isLong = longLayout < 0 ? lineType != "Continuous" : longLayout == 1;
    pair("0", subclass == "AcDbLine" ? "LINE" : subclass == "AcDbText" ? "TEXT" : "ARC");
    pair("100", "AcDbEntity");  // the item "AcDbEntity" is entity position i
    pair("8", "0").pair("6", lineType).pair("62", colour);
    if (isLong) pair("48", "1.0");
    pair("100", subclass);
  }

  std::string bytes_;
  int items_ = 0;
};

}  // namespace korvath::testing
