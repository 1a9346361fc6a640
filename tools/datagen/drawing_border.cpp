#include "drawing_border.h"

#include <stdexcept>
#include <string>
#include <tuple>

namespace korvath::datagen {
namespace {

const char* kBorderLayer = "BORDER";
const char* kFieldLayer = "FIELDS";
const char* kPlaceholderLayer = "PLACEHOLDERS";
// The value texts: once exported they are the drawing's dimension values.
const char* kValueLayer = "VALUES";

// Page frame (the page shows x 39.756..2122.417, y -847.583..2139.756).
constexpr double kLeft = 60, kRight = 2102, kTop = 2120, kBottom = -828;
constexpr double kInnerLeft = 80, kInnerRight = 2082, kInnerTop = 2100, kInnerBottom = -808;

// Material table: a caption row, then the heading row and nine part rows.
// Each column holds its longest text at the print page's font with room to
// spare (Verdana 9 is about 20 units a capital): item, ID, size (inch plate
// sizes of 20 characters), description (24 characters), material standard
// (25), quantity, units. Rows take the page's text, which hangs from 25
// above its insertion point, and the export's, which stands 17 above it.
constexpr double kCaptionBottom = 2058;
constexpr double kRowHeight = 48;
constexpr int kMaterialRows = 10;
constexpr double kColumnEdges[] = {kInnerLeft, 200, 340, 740, 1230, 1742, 1882, kInnerRight};
constexpr int kMaterialColumns = 7;
constexpr double kCellTextLeft = 12, kCellTextRise = 15;

// Title block rows.
constexpr double kBlockTop = -250, kTitleBottom = -310, kNoteBottom = -370;
constexpr double kFieldLabelLeft = 1130, kFieldValueLeft = 1400;
constexpr double kFieldRowHeight = 87.5;

// Hidden places for the placeholders in a main drawing: the lines in a column
// left of the sheet's drawing area, the texts far enough left that no window
// shape shows them (the widest sheet starts at x = -1280).
constexpr double kPlaceholderLineX = -200;
constexpr double kPlaceholderLineTop = 1150;
constexpr double kPlaceholderLineStep = 6;
constexpr double kPlaceholderTextX = -1900;
constexpr double kPlaceholderTextColumn = 260;
constexpr double kPlaceholderTextTop = 1100;
constexpr double kPlaceholderTextStep = 28;
constexpr int kPlaceholderTextRows = 40;

PageBorder buildBorder() {
  PageBorder b;
  auto line = [&b](double x1, double y1, double x2, double y2) {
    b.lines.push_back({x1, y1, x2, y2, DxfLineType::Continuous, dxf_colour::kOutline, kBorderLayer});
  };
  auto text = [&b](double x, double y, std::string t) { b.texts.push_back({x, y, std::move(t)}); };

  // Double frame.
  for (auto [l, r, t, bo] : {std::tuple{kLeft, kRight, kTop, kBottom},
                             std::tuple{kInnerLeft, kInnerRight, kInnerTop, kInnerBottom}}) {
    line(l, bo, r, bo);
    line(r, bo, r, t);
    line(r, t, l, t);
    line(l, t, l, bo);
  }

  // Material table.
  text(kInnerLeft + 20, kCaptionBottom + 12, "MATERIAL LIST");
  line(kInnerLeft, kCaptionBottom, kInnerRight, kCaptionBottom);
  const double tableBottom = kCaptionBottom - kRowHeight * kMaterialRows;
  for (int r = 1; r <= kMaterialRows; ++r) line(kInnerLeft, kCaptionBottom - kRowHeight * r, kInnerRight, kCaptionBottom - kRowHeight * r);
  for (int c = 1; c < kMaterialColumns; ++c) line(kColumnEdges[c], kCaptionBottom, kColumnEdges[c], tableBottom);
  for (int r = 1; r <= kMaterialRows; ++r) {
    double rowBottom = kCaptionBottom - kRowHeight * r;
    for (int c = 1; c <= kMaterialColumns; ++c)
      text(kColumnEdges[c - 1] + kCellTextLeft, rowBottom + kCellTextRise, "MAT" + std::to_string(r) + "_" + std::to_string(c));
  }

  // Title block: title and custom note across the page, then the maker's
  // block on the left and the support's fields on the right.
  line(kInnerLeft, kBlockTop, kInnerRight, kBlockTop);
  line(kInnerLeft, kTitleBottom, kInnerRight, kTitleBottom);
  line(kInnerLeft, kNoteBottom, kInnerRight, kNoteBottom);
  text(kInnerLeft + 20, kTitleBottom + 18, "TITLE");
  text(kInnerLeft + 20, kNoteBottom + 18, "CUSTOM_NOTE");

  line(kFieldLabelLeft, kNoteBottom, kFieldLabelLeft, kInnerBottom);
  line(kFieldValueLeft, kNoteBottom, kFieldValueLeft, kInnerBottom);
  const char* labels[] = {"SUPPORT NO.", "DRAWING NO.", "NUMBER OFF", "DATE", "SHEET"};
  const char* fields[] = {"SUPPORT_NO", "DRAWING_NO", "NUMBER_OFF", "DATE/TIME", "1 OF 1"};
  for (int row = 0; row < 5; ++row) {
    double rowBottom = kNoteBottom - kFieldRowHeight * (row + 1);
    if (row < 4) line(kFieldLabelLeft, rowBottom, kInnerRight, rowBottom);
    text(kFieldLabelLeft + 15, rowBottom + 32, labels[row]);
    text(kFieldValueLeft + 15, rowBottom + 32, fields[row]);
  }

  text(kInnerLeft + 20, -430, "KORVATH STANDARD PIPE SUPPORTS");
  text(kInnerLeft + 20, -480, "PIPE SUPPORT STANDARD DRAWING");
  line(kInnerLeft, -520, kFieldLabelLeft, -520);
  text(kInnerLeft + 20, -580, "DO NOT SCALE FROM THIS DRAWING");
  text(kInnerLeft + 20, -630, "THIRD ANGLE PROJECTION");
  text(kInnerLeft + 20, -680, "SCALE: NTS");
  text(kInnerLeft + 20, -760, "CHECKED BY ENGINEERING BEFORE ISSUE");
  return b;
}

}  // namespace

const PageBorder& pageBorder() {
  static const PageBorder border = buildBorder();
  return border;
}

std::string pageBorderDxf() {
  DxfDocument doc;
  for (const DxfLine& l : pageBorder().lines) doc.addLine(l);
  for (const BorderText& t : pageBorder().texts)
    doc.addText({t.x, t.y, 16, t.text, DxfTextAlignment::None, dxf_colour::kOutline, kFieldLayer});
  return doc.toDxf();
}

void addExportPlaceholders(DxfDocument& doc) {
  // The markers already drawn, in file order: marker k fills DATA k.
  std::vector<DxfLine> markers;
  for (const DxfLine& l : doc.lines())
    if (l.colour == dxf_colour::kMarker) markers.push_back(l);
  if (markers.size() > 20) throw std::invalid_argument("more than 20 dimension markers in one drawing");

  const PageBorder& border = pageBorder();
  for (std::size_t n = 1; n <= border.lines.size(); ++n) {
    double y = kPlaceholderLineTop - kPlaceholderLineStep * static_cast<double>(n - 1);
    doc.addLine({kPlaceholderLineX, y, kPlaceholderLineX + static_cast<double>(n), y, DxfLineType::Continuous,
                 dxf_colour::kPlaceholder, kPlaceholderLayer});
  }

  int slot = 0;
  auto hiddenPlace = [&slot]() {
    int column = slot / kPlaceholderTextRows, row = slot % kPlaceholderTextRows;
    ++slot;
    return std::pair{kPlaceholderTextX - kPlaceholderTextColumn * column, kPlaceholderTextTop - kPlaceholderTextStep * row};
  };
  for (std::size_t n = 1; n <= border.texts.size(); ++n) {
    auto [x, y] = hiddenPlace();
    doc.addText({x, y, 12, "BORDERDATA" + std::to_string(n), DxfTextAlignment::BorderField, dxf_colour::kPlaceholder,
                 kPlaceholderLayer, x, y});
  }
  for (std::size_t k = 1; k <= markers.size(); ++k) {
    auto [x, y] = hiddenPlace();
    const DxfLine& m = markers[k - 1];
    doc.addText({x, y, 16, "DATA" + std::to_string(k), DxfTextAlignment::DimensionValue, dxf_colour::kDimension,
                 kValueLayer, m.x1, m.y1, m.valueJustify});
  }
}

}  // namespace korvath::datagen
