// The export writer on a small tree: what each placeholder becomes, what the
// rest of the drawing keeps, and that a failed export never leaves half a
// drawing under the chosen name.
#include "export/export_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ground/file_io.h"
#include "drawing/dxf_reader.h"
#include "export_fixture.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ExportDxf;
using testing::ExportedText;
using testing::ExportTree;
using testing::exportedTexts;
using testing::findText;

constexpr const char* kDateTime = "01/02/27   09:15";

struct Exported {
  bool written = false;
  std::string bytes;
  std::vector<std::string> items;
  std::vector<ExportedText> texts;
  DrawingTables tables;  // as the program's own reader reads the result
};

Exported exportTo(ExportTree& tree, const fs::path& target) {
  Exported result;
  result.written = WriteExportDxf(tree.session.support, tree.session.references, tree.session.ui, target, kDateTime);
  result.bytes = readWholeFile(target, FileKind::Report).value_or("");
  result.items = splitExportItems(result.bytes);
  result.texts = exportedTexts(result.items);
  result.tables = readDrawingFile(result.bytes).tables;
  return result;
}

Exported exportTree(ExportTree& tree) { return exportTo(tree, tree.folder.path() / "out.dxf"); }

// The value text that stood as DATA<k> (its insertion point is kept).
const ExportedText* valueText(const Exported& e, int k) {
  const std::string y = ExportDxf::num(1100 - 28 * k);
  for (const ExportedText& t : e.texts)
    if (t.x == ExportDxf::num(-2160) && t.y == y) return &t;
  return nullptr;
}

TEST(ExportWriter, MarkersFillTheirValueTextsInFileOrder) {
  ExportTree tree;
  Exported e = exportTree(tree);
  ASSERT_TRUE(e.written);
  EXPECT_TRUE(tree.ui.messages.empty()) << tree.ui.texts().front();
  struct Expected {
    int k;
    const char* value;
    const char* x;
    const char* y;
  };
  // Markers 1 and 2 have one length and both take column 3; marker 3 column 5.
  const Expected expected[] = {{1, "120", "600", "700"}, {2, "120", "800", "900"}, {3, "60", "1000", "500"},
                               {4, "", "0", "0"}};  // no fourth marker: a single blank, read back without it
  for (const Expected& x : expected) {
    const ExportedText* t = valueText(e, x.k);
    ASSERT_NE(t, nullptr) << x.k;
    EXPECT_EQ(t->text, x.value) << x.k;
    EXPECT_EQ(t->item24, x.x) << x.k;
    EXPECT_EQ(t->item26, x.y) << x.k;
  }
  // Every marker shrank to the hidden point; nothing of colour 2 is left on the sheet.
  int hidden = 0;
  for (const DxfLineRecord& line : e.tables.lines) {
    if (line.colour != kColourMarker) continue;
    EXPECT_DOUBLE_EQ(line.x1, 129.756);
    EXPECT_DOUBLE_EQ(line.x2, 129.756);
    EXPECT_DOUBLE_EQ(line.y1, -747.584);
    EXPECT_DOUBLE_EQ(line.y2, -747.584);
    ++hidden;
  }
  EXPECT_EQ(hidden, 3);
}

struct ValueCase {
  UnitSystem units;
  const char* cell;
  const char* shown;
};

TEST(ExportWriter, ValuesTakeChosenLengthsAndInchMarks) {
  const ValueCase cases[] = {
      {UnitSystem::Metric, "H MAX", "750"},  // the H chosen in the output options
      {UnitSystem::Inches, "H MAX", "750"},
      {UnitSystem::Metric, "L 1500 MAX", "1200"},
      {UnitSystem::Metric, "2in", "2in"},  // metric values are written as they are
      {UnitSystem::Inches, "2in", "2\""},
      {UnitSystem::Metric, "Min 50", "Min 50"},
      {UnitSystem::Inches, "Min 50", "M\" 50"},
      {UnitSystem::Inches, "2in 1/2", "2\" 1/2"},
      {UnitSystem::Inches, "5", "5"},  // one character: no mark
      {UnitSystem::Metric, "", ""},
  };
  for (const ValueCase& c : cases) {
    ExportTree tree;
    tree.support.unitSystem = c.units;
    tree.support.lengthH = "750";
    tree.setColumn(3, "A", c.cell);
    Exported e = exportTree(tree);
    const ExportedText* t = valueText(e, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, c.shown) << unitSystemText(c.units) << " " << c.cell;
  }
}

TEST(ExportWriter, TitleBlockFieldsInBothUnitSystems) {
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    ExportTree tree;
    tree.support.unitSystem = units;
    Exported e = exportTree(tree);
    ASSERT_TRUE(e.written);
    // Border texts land 3 left and 17 up of their place in the border file.
    const ExportedText* title = findText(e.texts, "SHOE - 2 INCH NB x 4\" HIGH");
    ASSERT_NE(title, nullptr) << unitSystemText(units);
    EXPECT_EQ(title->x, "97");
    EXPECT_EQ(title->y, "217");
    EXPECT_EQ(title->item22, "97");
    EXPECT_EQ(title->item24, "217");
    const ExportedText* support = findText(e.texts, "PS-10-01-A");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->x, "127");
    EXPECT_NE(findText(e.texts, kDateTime), nullptr);
    EXPECT_NE(findText(e.texts, "SHEET 1 OF 1"), nullptr);
    EXPECT_NE(findText(e.texts, "CUSTOM NOTE: HOT DIP GALVANISED"), nullptr);
    EXPECT_NE(findText(e.texts, "3"), nullptr);      // NUMBER_OFF
    EXPECT_NE(findText(e.texts, "00041"), nullptr);  // DRAWING_NO
    // BORDERDATA7 with six border texts is blanked.
    const std::string y7 = ExportDxf::num(1100 - 28 * 7);
    bool seventhBlank = false;
    for (const ExportedText& t : e.texts)
      if (t.x == ExportDxf::num(-1900) && t.y == y7) seventhBlank = t.text.empty();  // a single blank
    EXPECT_TRUE(seventhBlank);
    for (const std::string& item : e.items)
      for (const char* name : {"BORDERDATA", "TITLE", "NUMBER_OFF", "DRAWING_NO", "SUPPORT_NO", "DATE/TIME", "CUSTOM_NOTE"})
        EXPECT_EQ(item.find(name), std::string::npos) << item;
  }
}

TEST(ExportWriter, TheDrawingNumberCarriesAKnownRevision) {
  ExportTree tree;
  tree.support.outputRevision = "B";
  Exported e = exportTree(tree);
  ASSERT_TRUE(e.written);
  EXPECT_NE(findText(e.texts, "00041 REV B"), nullptr);
  EXPECT_EQ(findText(e.texts, "00041"), nullptr);
  // The bytes in memory are the file's.
  EXPECT_EQ(ExportDxfBytes(tree.session.support, tree.session.references, tree.session.ui, kDateTime), e.bytes);
}

TEST(ExportWriter, BorderLinesFillTheirPlaceholders) {
  ExportTree tree;
  Exported e = exportTree(tree);
  // Placeholder n (length n) takes border line n, the line at x = 0 not counted;
  // the ninth has no border line and shrinks to a hidden point.
  std::vector<DxfLineRecord> placed;
  for (const DxfLineRecord& line : e.tables.lines)
    if (line.colour == kColourNotDrawn) placed.push_back(line);
  ASSERT_EQ(placed.size(), 9u);
  const double expected[8][4] = {{10, 20, 30, 40}, {11, 21, 31, 41}, {12, 22, 32, 42}, {14, 24, 34, 44},
                                 {15, 25, 35, 45}, {16, 26, 36, 46}, {17, 27, 37, 47}, {18, 28, 38, 48}};
  for (int n = 0; n < 8; ++n) {
    EXPECT_DOUBLE_EQ(placed[n].x1, expected[n][0]) << n + 1;
    EXPECT_DOUBLE_EQ(placed[n].y1, expected[n][1]) << n + 1;
    EXPECT_DOUBLE_EQ(placed[n].x2, expected[n][2]) << n + 1;
    EXPECT_DOUBLE_EQ(placed[n].y2, expected[n][3]) << n + 1;
  }
  EXPECT_DOUBLE_EQ(placed[8].x1, 139.756);
  EXPECT_DOUBLE_EQ(placed[8].y1, -747.583);
  EXPECT_DOUBLE_EQ(placed[8].x2, 139.756);
  EXPECT_DOUBLE_EQ(placed[8].y2, -747.583);
}

TEST(ExportWriter, MissingBorderClearsThePlaceholders) {
  ExportTree tree;
  fs::remove(tree.folder.path() / "DATA/GENSETS/ActiveBorder.dxf");
  Exported e = exportTree(tree);
  EXPECT_TRUE(e.written);
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadBorder"});
  for (const DxfLineRecord& line : e.tables.lines) EXPECT_FALSE(line.x1 > -201 && line.x1 < -199);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(findText(e.texts, "BORDERDATA" + std::to_string(n)), nullptr);
}

TEST(ExportWriter, MaterialCellsComeFromThePartsTable) {
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    ExportTree tree;
    tree.support.unitSystem = units;
    Exported e = exportTree(tree);
    // MAT1_4 is the heading, MAT2_4 the first material cut to 25 characters.
    EXPECT_NE(findText(e.texts, "DESCRIPTION"), nullptr);
    EXPECT_NE(findText(e.texts, "MAIN MEMBER CUT TO LENGTH"), nullptr);
    EXPECT_EQ(findText(e.texts, "MAIN MEMBER CUT TO LENGTH ON SITE"), nullptr);
    EXPECT_EQ(std::string("MAIN MEMBER CUT TO LENGTH").size(), 25u);
  }
}

// A cell in a language with accents, or with a degree or diameter sign, is
// cut after its 25th character, never inside one.
TEST(ExportWriter, MaterialCellsAreCutByCharacters) {
  const std::string degree = "\xC2\xBA", diameter = "\xE2\x8C\x80";
  const struct {
    std::string cell, written;
  } cases[] = {
      {std::string(24, 'X') + degree + "YZ", std::string(24, 'X') + degree},
      {std::string(23, 'X') + diameter + diameter + "Y", std::string(23, 'X') + diameter + diameter},
      {diameter + " 20 BAR", diameter + " 20 BAR"},
  };
  for (const auto& c : cases) {
    PartsTable table;
    table.set(2, 4, c.cell);
    ExportDrawing drawing;
    // One TEXT entity: "AcDbEntity", its layer, type and colour pairs, "AcDbText" at +8, the string at +18.
    drawing.items = {"AcDbEntity", "8", "0", "6", "Continuous", "62", "7", "100", "AcDbText", "10",
                     "1",          "20", "2", "30", "0",         "40", "12", "1",   "MAT2_4"};
    FillMaterialTexts(table, drawing);
    EXPECT_EQ(drawing.item(19), c.written) << c.cell;
  }
}

TEST(ExportWriter, RestOfTheDrawingIsCopied) {
  ExportTree tree;
  Exported e = exportTree(tree);
  // Whole lines: a text with a comma stays one text; leading blanks go.
  EXPECT_NE(findText(e.texts, "SEE NOTE 3, SHEET 2"), nullptr);
  EXPECT_NE(findText(e.texts, "PLATE 10 THK"), nullptr);
  // Short-layout lines become Continuous; long-layout ones keep their type.
  std::vector<std::string> types;
  for (std::size_t i = 0; i + 10 < e.items.size(); ++i)
    if (e.items[i] == "AcDbEntity" && (e.items[i + 8] == "AcDbLine" || e.items[i + 10] == "AcDbLine") &&
        e.items[i + 6] == "7")
      types.push_back(e.items[i + 4]);
  EXPECT_EQ(types, (std::vector<std::string>{"Continuous", "CENTER", "Continuous"}));
  EXPECT_EQ(e.items.front(), "0");  // group codes lose their leading blanks
  EXPECT_EQ(e.items.back(), "EOF");
  EXPECT_EQ(e.bytes.substr(e.bytes.size() - 5), "EOF\r\n");
}

TEST(ExportWriter, SplitsWholeLinesWithoutBlanksOrSurroundingQuotes) {
  EXPECT_EQ(splitExportItems("  0\r\nTEXT\r\n\"A, B\"\r\n2\" NB\r\n\r\nlast"),
            (std::vector<std::string>{"0", "TEXT", "A, B", "2\" NB", "", "last"}));
  EXPECT_EQ(splitExportItems("a\nb\rc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(splitExportItems("").empty());
}

TEST(ExportWriter, TypedLineEndsCannotBreakTheDrawing) {
  ExportTree tree;
  tree.support.customNote = "FIRST LINE\r\nSECOND LINE";
  Exported e = exportTree(tree);
  EXPECT_NE(findText(e.texts, "CUSTOM NOTE: FIRST LINE  SECOND LINE"), nullptr);
  EXPECT_EQ(e.items.size() % 2, 0u);
}

TEST(ExportWriter, GivenTextsGoInTheDrawingsCharacterSet) {
  ExportTree tree;
  tree.support.customNote = "Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9\t\xE2\x82\xAC";  // Größe Ω, a tab, €
  tree.support.outputDrawingNumber = "N\xC2\xBA 41";                            // Nº 41
  Exported e = exportTree(tree);
  EXPECT_NE(e.bytes.find("\r\nCUSTOM NOTE: Gr\xF6\xDF" "e ? \x80\r\n"), std::string::npos);
  EXPECT_NE(e.bytes.find("\r\nN\xBA 41\r\n"), std::string::npos);
}

TEST(ExportWriter, TextsWithoutAlignmentPointKeepTheNextEntity) {
  ExportTree tree;
  ExportDxf drawing;
  drawing.line(600, 700, 603, 700, "2");
  drawing.text(-1900, 1000, "DATA1");       // no alignment point: placed at its insertion point
  drawing.text(-1900, 900, "BORDERDATA1");  // likewise
  drawing.line(300, 400, 500, 400);
  tree.writeMainDrawing(drawing);
  Exported e = exportTree(tree);
  ASSERT_TRUE(e.written);
  const ExportedText* value = findText(e.texts, "120");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->x, "600");
  EXPECT_EQ(value->y, "700");
  const ExportedText* border = findText(e.texts, "TITLE");
  EXPECT_EQ(border, nullptr);  // filled in as a title-block field
  const ExportedText* title = findText(e.texts, "SHOE - 2 INCH NB x 4\" HIGH");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, "97");
  EXPECT_EQ(title->y, "217");
  // The line after the texts is whole.
  ASSERT_FALSE(e.tables.lines.empty());
  const DxfLineRecord& last = e.tables.lines.back();
  EXPECT_EQ(std::vector<double>({last.x1, last.y1, last.x2, last.y2}), std::vector<double>({300, 400, 500, 400}));
  EXPECT_EQ(e.items.size(), splitExportItems(drawing.bytes()).size());
}

TEST(ExportWriter, MarkersBeyondTheValueTextsAreReported) {
  ExportTree tree;
  ExportDxf drawing = ExportTree::standardDrawing();
  for (int k = 4; k <= 22; ++k) drawing.line(1000, 100 + k, 1004, 100 + k, "2");  // markers 4 to 22
  tree.writeMainDrawing(drawing);
  Exported e = exportTree(tree);
  EXPECT_TRUE(e.written);
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_EQ(tree.ui.messages[0].text,
            "The drawing PS-10-01-A has 22 dimension markers, but only 20 value texts: the values of markers 21 to "
            "22 are missing from the exported drawing.");
  EXPECT_EQ(tree.ui.messages[0].icon, MessageIcon::Exclamation);
  // All of them left the sheet.
  int markers = 0;
  for (const DxfLineRecord& line : e.tables.lines) {
    if (line.colour != kColourMarker) continue;
    EXPECT_DOUBLE_EQ(line.x1, 129.756);
    ++markers;
  }
  EXPECT_EQ(markers, 22);
}

TEST(ExportWriter, MissingDrawingStopsBeforeAnythingIsWritten) {
  ExportTree tree;
  fs::remove(tree.folder.path() / "DATA/DATA_Metric/PS-10/PS-10-01/PS-10-01-A.dxf");
  const fs::path fresh = tree.folder.path() / "fresh.dxf";
  const fs::path existing = tree.folder.write("existing.dxf", "an earlier drawing");
  for (const fs::path& target : {fresh, existing}) {
    tree.ui.clear();
    EXPECT_FALSE(WriteExportDxf(tree.session.support, tree.session.references, tree.session.ui, target, kDateTime));
    EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadDxfForExportPS-10-01-A"});
    EXPECT_EQ(tree.ui.messages[0].title, "Error");
  }
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(tree.folder.read("existing.dxf"), "an earlier drawing");
}

// Runs f as an ordinary user when the tests run as root, who may write anywhere.

TEST(ExportWriter, FailedWriteLeavesTheTargetAsItWas) {
  ExportTree tree;
  ::chmod(tree.folder.path().c_str(), 0755);
  const fs::path target = tree.folder.write("out/existing.dxf", "an earlier drawing");
  ::chmod(target.parent_path().c_str(), 0555);
  bool written = true;
  bool ran = testing::withoutRootRights([&] { written = WriteExportDxf(tree.session.support, tree.session.references, tree.session.ui, target, kDateTime); });
  ::chmod(target.parent_path().c_str(), 0755);
  ASSERT_TRUE(ran) << "could not take ordinary user rights";
  EXPECT_FALSE(written);
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_EQ(tree.ui.messages[0], (Message{"Permission denied - The file may be open", "Save Check",
                                          MessageIcon::Exclamation, MessageButtons::Ok}));
  EXPECT_EQ(tree.folder.read("out/existing.dxf"), "an earlier drawing");
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(ExportWriter, OtherWriteFailuresAreUnknownErrors) {
  ExportTree tree;
  for (const fs::path& target : {tree.folder.path() / "no such folder" / "out.dxf", tree.folder.path() / "DATA"}) {
    tree.ui.clear();
    EXPECT_FALSE(WriteExportDxf(tree.session.support, tree.session.references, tree.session.ui, target, kDateTime)) << target;
    ASSERT_EQ(tree.ui.messages.size(), 1u);
    EXPECT_EQ(tree.ui.messages[0].text,
              "Un-Known error. The temporary file path may be write protected. This path can be changed by altering "
              "TempFilePath.txt in the GENSETS folder");
    EXPECT_EQ(tree.ui.messages[0].title, "Save Check");
  }
  EXPECT_FALSE(fs::exists(tree.folder.path() / "no such folder"));
  EXPECT_TRUE(fs::is_directory(tree.folder.path() / "DATA"));
}

}  // namespace
}  // namespace korvath
