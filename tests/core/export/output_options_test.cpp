/*
 * Tests the model behind the output options step. It is built from the current support and an
 * output action. From these it derives its captions and shows one length box for each length
 * column of the standard's table, opened at that column's maximum. Continue writes the chosen
 * lengths, quantity, drawing number, note, action text and support-list title back into the
 * support. Lengths above a maximum become a single Yes/No question through the recording
 * interface. Report rows refill only the boxes that are shown.
 */
#include "export/output_options.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace korvath {
namespace {

using testing::ExportTree;

// The action text round-trips through parseOutputAction, but the parser wants the exact spelling:
// "Export to CAD" differs in case from "Export To Cad" and gives nullopt.
TEST(OutputOptions, CaptionsFollowActionAndUnits) {
  ExportTree tree;
  EXPECT_EQ(OutputOptionsModel(tree.support, OutputAction::ExportToCad).caption(), "Export To Cad Options");
  EXPECT_EQ(OutputOptionsModel(tree.support, OutputAction::QuickViewAndPrint).caption(),
            "Quick View and Print Options");
  EXPECT_EQ(OutputOptionsModel(tree.support, OutputAction::ExportToCad).dimensionsCaption(),
            "Dimensions in millimeters");
  // A new model is built after the change. The test pins the exact wording of each unit's caption,
  // "millimeters" lowercase but "Inches" capitalised.
  tree.support.unitSystem = UnitSystem::Inches;
  EXPECT_EQ(OutputOptionsModel(tree.support, OutputAction::ExportToCad).dimensionsCaption(), "Dimensions in Inches");
  for (OutputAction action : {OutputAction::ExportToCad, OutputAction::QuickViewAndPrint})
    EXPECT_EQ(parseOutputAction(outputActionText(action)), action);
  EXPECT_EQ(parseOutputAction("Export to CAD"), std::nullopt);
}

// One opening scenario: the extra columns written from column 6 onwards, the unit system, and the
// text expected in each of the L, H, L1 and L2 boxes.
struct BoxCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> columns;  // title, value from column 6 on
  UnitSystem units;
  std::string l, h, l1, l2;  // "-" for a hidden box
};

TEST(OutputOptions, OpeningShowsABoxPerLengthColumnWithItsMaximum) {
  // In "later column wins" two H columns exist, so the box takes 750 from the last one, not 600.
  // In "inches" the box shows 60 without its unit mark. "N/A" is kept as text rather than read as
  // a number.
  const BoxCase cases[] = {
      {"none", {}, UnitSystem::Metric, "-", "-", "-", "-"},
      {"L and H", {{"L MAX", "L 1500 MAX"}, {"H MAX", "H 600 MAX"}}, UnitSystem::Metric, "1500", "600", "-", "-"},
      {"inches", {{"L MAX", "L 60in MAX"}}, UnitSystem::Inches, "60", "-", "-", "-"},
      {"L1 and L2", {{"L1 MAX", "L1 900 MAX"}, {"L2 MAX", "L2 400 MAX"}}, UnitSystem::Metric, "-", "-", "900", "400"},
      {"later column wins", {{"H MAX", "H 600 MAX"}, {"H MAX 2", "H 750 MAX"}}, UnitSystem::Metric, "-", "750", "-", "-"},
      {"N/A kept", {{"H MAX", "N/A"}}, UnitSystem::Metric, "-", "N/A", "-", "-"},
  };
  for (const BoxCase& c : cases) {
    ExportTree tree;
    tree.support.unitSystem = c.units;
    // Without this replacement, the fixture's L MAX column would give every case a visible L box.
    tree.setColumn(2, "B", "10");  // the tree's own L MAX column is replaced
    int column = 6;
    for (const auto& [title, value] : c.columns) tree.setColumn(column++, title, value);
    OutputOptionsModel model(tree.support, OutputAction::ExportToCad);
    // Folds visibility and text into one value, so a hidden box compares as "-" whatever text it
    // holds.
    auto shown = [](const LengthBox& box) { return box.visible ? box.text : std::string("-"); };
    EXPECT_EQ(shown(model.l), c.l) << c.name;
    EXPECT_EQ(shown(model.h), c.h) << c.name;
    EXPECT_EQ(shown(model.l1), c.l1) << c.name;
    EXPECT_EQ(shown(model.l2), c.l2) << c.name;
    // The dimensions area is visible exactly when at least one length column was added.
    EXPECT_EQ(model.dimensionsVisible(), c.columns.size() > 0) << c.name;
    // The other fields open with a quantity of 1, both numbers set to the fixture's drawing
    // number, and an empty note.
    EXPECT_EQ(model.numberOff, "1");
    EXPECT_EQ(model.drawingNumber, "PS-10-01-A");
    EXPECT_EQ(model.supportNumber, "PS-10-01-A");
    EXPECT_EQ(model.customNote, "");
  }
}

TEST(OutputOptions, ContinueStoresTheOutputFields) {
  ExportTree tree;
  tree.support.drawingNumber = "PS-57-01-A";
  // The list holds two entries of the PS-57-01 standard. The expected title is the B row's, the
  // last of them, not the row of the exact drawing number.
  tree.folder.write("DATA/GENSETS/SupportList.csv",
                    "\"PS-57-01-A\",\"FIRST\"\r\n\"PS-57-01-B\",\"SHELL BRACKET - 100 HIGH\"\r\n\"PS-10-01-A\",\"OTHER\"\r\n");
  tree.setColumn(6, "H MAX", "H 600 MAX");
  OutputOptionsModel model(tree.support, OutputAction::ExportToCad);
  model.l.text = "1000";
  model.h.text = "500";
  // L1 has no column here, so its text must be dropped on Continue.
  model.l1.text = "typed into a hidden box";
  model.numberOff = "4";
  model.drawingNumber = "41";
  model.customNote = "NOTE";
  model.Continue(tree.support, tree.ui);
  EXPECT_TRUE(tree.ui.messages.empty());
  const CurrentSupport& s = tree.support;
  EXPECT_EQ(s.lengthL, "1000");
  EXPECT_EQ(s.lengthH, "500");
  EXPECT_EQ(s.lengthL1, "");
  EXPECT_EQ(s.lengthL2, "");
  EXPECT_EQ(s.supportQuantity, "4");
  EXPECT_EQ(s.outputDrawingNumber, "41");
  EXPECT_EQ(s.customNote, "NOTE");
  EXPECT_EQ(s.outputAction, "Export To Cad");
  EXPECT_EQ(s.outputTitle, "SHELL BRACKET - 100 HIGH");  // the last entry of the standard
  EXPECT_DOUBLE_EQ(s.lengthTotal, 3410);                 // 1000 + 500 and the series' 1910
}

// Each case checks L against 1500 and H against 600. lengthsOverMaximum lists each box over its
// maximum as name, typed text and maximum. confirmLengths asks once however many there are, and
// the queued No makes it return false.
TEST(OutputOptions, LengthsAboveTheStandardsMaximumAreAskedAbout) {
  const struct {
    const char* l;
    const char* h;
    std::vector<LengthOverMaximum> over;
  } cases[] = {
      {"1500", "600", {}},
      {"2000", "600", {{"L", "2000", "1500"}}},
      {"1500.5", "650", {{"L", "1500.5", "1500"}, {"H", "650", "600"}}},
      {"abc", "", {}},  // not a length: not compared
  };
  for (const auto& c : cases) {
    ExportTree tree;
    tree.setColumn(2, "L MAX", "L 1500 MAX");
    tree.setColumn(6, "H MAX", "H 600 MAX");
    OutputOptionsModel model(tree.support, OutputAction::ExportToCad);
    model.l.text = c.l;
    model.h.text = c.h;
    EXPECT_EQ(model.lengthsOverMaximum(), c.over) << c.l;
    // A case within the maximums must not show a question, which the message count checks.
    tree.ui.answers = {MessageAnswer::No};
    EXPECT_EQ(model.confirmLengths(tree.ui), c.over.empty()) << c.l;
    EXPECT_EQ(tree.ui.messages.size(), c.over.empty() ? 0u : 1u) << c.l;
  }
  // A Yes lets an over-length continue. The question names the box, the typed value and the
  // maximum, and takes the options caption as its title.
  ExportTree tree;
  tree.setColumn(2, "L MAX", "L 1500 MAX");
  OutputOptionsModel model(tree.support, OutputAction::ExportToCad);
  model.l.text = "2000";
  tree.ui.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(model.confirmLengths(tree.ui));
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_EQ(tree.ui.messages[0], (Message{"L 2000 is above this standard's maximum 1500. Continue?",
                                          "Export To Cad Options", MessageIcon::Question, MessageButtons::YesNo}));
}

// Only L is shown, from column 2's L MAX, so fillLengths copies a row's L and drops H, L1 and L2.
// An empty L leaves the box at its opening 1500, while "0" is a real value and replaces it.
TEST(OutputOptions, AReportRowFillsOnlyTheBoxesTheStandardShows) {
  ExportTree tree;
  tree.setColumn(2, "L MAX", "L 1500 MAX");
  const struct {
    SupportLengths row;
    SupportLengths chosen;
  } cases[] = {
      {{"900", "300", "50", "60"}, {"900", "", "", ""}},  // H, L1 and L2 have no box
      {{"", "300", "", ""}, {"1500", "", "", ""}},        // an empty L keeps the maximum
      {{"0", "", "", ""}, {"0", "", "", ""}},
  };
  for (const auto& c : cases) {
    // A new model per case keeps one case's fill from carrying into the next.
    OutputOptionsModel model(tree.support, OutputAction::ExportToCad);
    model.fillLengths(c.row);
    EXPECT_EQ(model.chosenLengths(), c.chosen) << c.row.l;
  }
}

// With no length column, every length is stored empty and the total is 0. A drawing number absent
// from the support list leaves the earlier title in place rather than clearing it.
TEST(OutputOptions, ContinueWithoutLengthsOrTitle) {
  ExportTree tree;
  tree.setColumn(2, "B", "10");
  tree.support.drawingNumber = "PS-36-01-A";  // not in the support list
  tree.support.outputTitle = "EARLIER TITLE";
  OutputOptionsModel model(tree.support, OutputAction::QuickViewAndPrint);
  model.Continue(tree.support, tree.ui);
  EXPECT_EQ(tree.support.lengthL, "");
  EXPECT_EQ(tree.support.lengthH, "");
  EXPECT_DOUBLE_EQ(tree.support.lengthTotal, 0);
  EXPECT_EQ(tree.support.outputTitle, "EARLIER TITLE");
  EXPECT_EQ(tree.support.outputAction, "Quick View and Print");
  // The quantity keeps its opening value of 1 because the model was never edited.
  EXPECT_EQ(tree.support.supportQuantity, "1");
}

// With the support list deleted the lookup fails: Continue shows exactly one error text and keeps
// the earlier title.
TEST(OutputOptions, UnreadableSupportListKeepsTheTitle) {
  ExportTree tree;
  std::filesystem::remove(tree.folder.path() / "DATA/GENSETS/SupportList.csv");
  tree.support.outputTitle = "EARLIER TITLE";
  OutputOptionsModel(tree.support, OutputAction::ExportToCad).Continue(tree.support, tree.ui);
  EXPECT_EQ(tree.support.outputTitle, "EARLIER TITLE");
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadSupportList"});
}

}  // namespace
}  // namespace korvath
