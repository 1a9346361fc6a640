// The support window on the bundled sample tree: real dispatches, real
// databases and drawings, on a copy so the tree itself stays as built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "app/support_window_model.h"
#include "data/reference_lists.h"
#include "drawing/page_composition.h"
#include "drawing/recording_surface.h"
#include "test_support.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

class SampleTree : public ::testing::Test {
 protected:
  // One tree for the suite: every write to it replaces a file by renaming a
  // new one over it, so a copy made of hard links leaves the built tree as
  // it is. The settings a dispatch writes are those the tree already holds.
  static void SetUpTestSuite() {
    tree = new testing::ScratchFolder;
    // KORVATH_SAMPLE_DATA is defined for the test programs themselves.
    fs::copy(KORVATH_SAMPLE_DATA, tree->path() / "DATA",
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }

  void SetUp() override {
    session.support.baseFolder = tree->path();
    LoadEquivalents(session.references, tree->path(), ui);
    LoadPartsListEquivs(session.references, tree->path(), ui);
  }
  void show(const std::string& drawingNumber) {
    session.support.drawingNumber = drawingNumber;
    if (withWindow)
      DispatchStandard(session, model);
    else
      DispatchStandard(session);
  }
  std::vector<RecordedText> texts() const { return surface.recorded<RecordedText>(); }

  static testing::ScratchFolder* tree;
  bool withWindow = true;
  RecordingUserInterface ui;
  Session session{ui};
  StandaloneWindowPort dialogs;
  RecordingSurface surface{7.0, 19.0};
  SupportWindowModel model{session, surface, dialogs};
};

testing::ScratchFolder* SampleTree::tree = nullptr;

TEST_F(SampleTree, SearchCorrectsOnesAndLowerCaseA) {
  show("PS-06-14-A");
  surface.clearCalls();
  model.Search({"1", "1", "a"});
  EXPECT_EQ(session.support.drawingNumber, "PS-01-01-A");
  EXPECT_EQ(model.pickers(), (PickerTexts{"01", "01", "A"}));
  ASSERT_FALSE(texts().empty());
  EXPECT_EQ(texts()[0].text, "PS-01-01-A    ");
  EXPECT_EQ(model.standards().front().text, "PS-01-01");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

TEST_F(SampleTree, SearchForAnUnknownDrawingShowsTheMessageAndRestoresThePickers) {
  struct Case {
    PickerTexts typed;
    const char* message;
  } cases[] = {
      {{"6", "14", "A"}, "PS-6-14-A does not exist in the current Korvath Database"},
      {{"06", "14", "a "}, "PS-06-14-a  does not exist in the current Korvath Database"},
      {{"06", "49", "A"}, "PS-06-49-A does not exist in the current Korvath Database"},
  };
  show("PS-06-14-A");
  for (const Case& c : cases) {
    ui.clear();
    surface.clearCalls();
    model.Search(c.typed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Message{c.message, "Information", MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(model.pickers(), (PickerTexts{"06", "14", "A"}));
    EXPECT_EQ(session.support.drawingNumber, "PS-06-14-A");
    EXPECT_TRUE(surface.calls().empty());
  }
}

TEST_F(SampleTree, SearchOpensADrawingOfAnotherSeriesAndRebuildsTheFilterBox) {
  show("PS-06-14-A");
  ASSERT_TRUE(model.filterBox().visible);
  const std::vector<std::string> nominalBores = model.filterBox().items;
  model.setPickerTexts({"36", "02", "B"});
  model.ToolbarCommand("Search");
  EXPECT_EQ(session.support.drawingNumber, "PS-36-02-B");
  EXPECT_NE(model.filterBox().items, nominalBores);
  ASSERT_GT(model.filterBox().items.size(), 1u);
  EXPECT_EQ(model.filterBox().items[1].substr(0, 2), "H ");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

TEST_F(SampleTree, HeightFilterOfSeries36) {
  show("PS-36-01-A");
  const FilterBox& box = model.filterBox();
  ASSERT_TRUE(box.visible);
  ASSERT_GE(box.items.size(), 2u);
  EXPECT_EQ(box.items[0], "ALL");
  // The metric H values that occur in the column, in ascending order.
  const int column = session.support.filterColumn;
  ASSERT_EQ(session.support.dbCells.at(column, 1, 1), "H MAX");
  std::set<std::string> occurring;
  for (int r = 1; r <= session.support.dbRowCount[1]; ++r)
    occurring.insert(std::string(session.support.dbCells.at(column, r, 1)));
  std::vector<std::string> expected{"ALL"};
  for (int v = 250; v <= 5000; v += 250) {
    std::string value = "H " + std::to_string(v) + " MAX";
    if (occurring.count(value)) expected.push_back(value);
  }
  EXPECT_EQ(box.items, expected);

  const std::string chosen = "H 1000 MAX";
  ASSERT_NE(std::find(box.items.begin(), box.items.end(), chosen), box.items.end());
  std::vector<std::string> matching;
  for (int r = 2; r <= session.support.dbRowCount[1]; ++r)
    if (session.support.dbCells.at(column, r, 1) == chosen) matching.push_back(session.support.dbCells.at(1, r, 1));
  model.filterClick(chosen);
  std::vector<std::string> listed;
  for (const auto& item : model.standards()) listed.push_back(item.text);
  EXPECT_EQ(listed, matching);
  ASSERT_FALSE(matching.empty());
  EXPECT_EQ(session.support.drawingNumber, matching.front() + "-A");
  EXPECT_EQ(model.selectedStandard(), 0);
  EXPECT_EQ(model.filterBox().text, chosen);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

TEST_F(SampleTree, ResizeReframesAndComposesAgain) {
  show("PS-20-01-C");
  surface.clearCalls();
  EXPECT_FALSE(model.resize({9600, 6000, false}));
  EXPECT_TRUE(surface.calls().empty());
  EXPECT_TRUE(model.resize({12000, 7000, false}));
  EXPECT_NEAR(surface.frame().left, -251.4, 0.05);
  EXPECT_NEAR(surface.frame().right, 2491.4, 0.05);
  EXPECT_DOUBLE_EQ(model.sheet().circleAspect, 6700.0 / 7000.0);
  EXPECT_EQ(model.listColumnLayout(20, 30).listTop, 1175);
  auto arcs = surface.recorded<RecordedArc>();
  ASSERT_FALSE(arcs.empty());
  EXPECT_DOUBLE_EQ(arcs[0].aspect, 6700.0 / 7000.0);
  // 7,000 is not taller than 7,000: the heading keeps its size and sits lower.
  EXPECT_EQ(texts().at(0).size, 8);
  EXPECT_DOUBLE_EQ(texts().at(0).y, 1260);
  surface.clearCalls();
  EXPECT_TRUE(model.resize({14000, 7001, false}));
  EXPECT_EQ(texts().at(0).size, 16);
  EXPECT_DOUBLE_EQ(texts().at(0).y, 1280);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

// The heading follows the window's height as it is now, also when the window
// cannot be framed again: one resized below the framing limit is short, and
// a narrow one can still be tall.
TEST_F(SampleTree, HeadingFollowsTheCurrentWindowHeight) {
  show("PS-20-01-C");
  surface.clearCalls();
  ASSERT_TRUE(model.resize({14000, 9000, false}));
  EXPECT_EQ(texts().at(0).size, 16);

  EXPECT_FALSE(model.resize({10000, 6500, false}));  // too low to frame
  surface.clearCalls();
  show("PS-20-01-B");
  EXPECT_NE(texts().at(0).size, 16);  // the size the composition before left
  EXPECT_DOUBLE_EQ(texts().at(0).y, 1260);

  EXPECT_FALSE(model.resize({8000, 9000, false}));  // too narrow to frame, but tall
  surface.clearCalls();
  show("PS-20-01-C");
  EXPECT_EQ(texts().at(0).size, 16);
  EXPECT_DOUBLE_EQ(texts().at(0).y, 1280);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

// Every drawing of the catalogue composes in both unit systems without a
// message, with its heading, a value at every marker and no placeholder left.
TEST_F(SampleTree, EveryDrawingComposes) {
  const std::set<std::string> placeholders = {"DATE/TIME", "SUPPORT_NO", "NUMBER_OFF", "DRAWING_NO", "CUSTOM_NOTE", "TITLE"};
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    session.support.unitSystem = units;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      surface.clearCalls();
      show(row.drawingNumber);
      SCOPED_TRACE(row.drawingNumber + (units == UnitSystem::Inches ? " inches" : " metric"));
      ASSERT_EQ(ui.texts(), std::vector<std::string>{});
      ASSERT_EQ(session.support.drawingNumber, row.drawingNumber);
      const auto shown = texts();
      ASSERT_GE(shown.size(), 3u);
      EXPECT_EQ(shown[0].text, row.drawingNumber + "    ");
      EXPECT_FALSE(shown[1].text.empty());
      for (const auto& text : shown) {
        EXPECT_EQ(placeholders.count(text.text), 0u) << text.text;
        EXPECT_EQ(text.text.rfind("MAT", 0) == 0 && text.text.find('_') != std::string::npos, false) << text.text;
      }
      // Values are printed right after their white point; none is empty.
      const auto& calls = surface.calls();
      for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (!std::holds_alternative<RecordedPoint>(calls[i])) continue;
        const auto* value = std::get_if<RecordedText>(&calls[i + 1]);
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(value->text.empty()) << "empty value at x " << value->x;
      }
      ASSERT_EQ(model.selectedStandard() >= 0, true);
      EXPECT_EQ(model.standards()[model.selectedStandard()].text, row.standardCode());
    }
  }
}

// The pages: every drawing with the border and its title block filled in.
TEST_F(SampleTree, EveryDrawingComposesOnBothPages) {
  const std::set<std::string> placeholders = {"DATE/TIME", "SUPPORT_NO", "NUMBER_OFF", "DRAWING_NO", "CUSTOM_NOTE", "TITLE"};
  MaterialTable material;
  material.set(1, 2, "PLATE 10 THK");
  withWindow = false;  // the pages need the record only
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    show(row.drawingNumber);
    session.support.outputTitle = row.title;
    session.support.outputDrawingNumber = "KV-0001";
    session.support.supportQuantity = "2";
    for (SurfaceKind page : {SurfaceKind::QuickViewPage, SurfaceKind::PrintPage}) {
      PageInputs inputs;
      inputs.page = page;
      inputs.material = material;
      inputs.dateTime = "12/12/26   23:30";
      RecordingSurface surface;
      ComposePage(surface, session.support, inputs, ui);
      SCOPED_TRACE(row.drawingNumber);
      ASSERT_EQ(ui.texts(), std::vector<std::string>{});
      std::set<std::string> shown;
      for (const auto& text : surface.recorded<RecordedText>()) {
        EXPECT_EQ(placeholders.count(text.text), 0u) << text.text;
        EXPECT_FALSE(text.text.rfind("MAT", 0) == 0 && text.text.find('_') != std::string::npos) << text.text;
        shown.insert(text.text);
      }
      // The print page shows the field as filled; the quick view also turns "in" into inch marks.
      if (page == SurfaceKind::PrintPage) {
        EXPECT_TRUE(shown.count("TITLE:  " + HeightsToInches(row.title)));
      } else {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& t) { return t.rfind("TITLE:  ", 0) == 0; }));
      }
      EXPECT_TRUE(shown.count(row.drawingNumber));
      EXPECT_TRUE(shown.count("KV-0001"));
      EXPECT_TRUE(shown.count("PLATE 10 THK"));
      EXPECT_FALSE(surface.recorded<RecordedLine>().empty());
    }
  }
}

}  // namespace
}  // namespace korvath
