// The toolbar's search field as plain data, on the sample catalogue's own
// tree (the search only reads it).
#include "app/find_box_model.h"

#include <gtest/gtest.h>

#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath {
namespace {

class FindBox : public ::testing::Test {
 protected:
  FindBox() : session(ui), box(session) {
    session.support.baseFolder = testing::sampleDataFolder().parent_path();
    box.rebuildIndex();
  }

  RecordingUserInterface ui;
  Session session;
  FindBoxModel box;
};

TEST_F(FindBox, TypingDropsTheMatchesDownWithTheFirstHighlighted) {
  EXPECT_FALSE(box.listOpen());
  box.setText("36-03");
  EXPECT_TRUE(box.listOpen());
  ASSERT_EQ(box.matches().size(), 3u);
  EXPECT_EQ(box.total(), 3u);
  EXPECT_EQ(box.highlighted(), 0);
  EXPECT_EQ(FindBoxModel::rowText(box.matches()[1]), "PS-36-03-B  GOAL POST");
  // A search that finds much lists the best only, and says how many there are.
  box.setText("shoe");
  EXPECT_EQ(box.matches().size(), FindBoxModel::kListedMatches);
  EXPECT_GT(box.total(), FindBoxModel::kListedMatches);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FindBox, TheHighlightMovesWithinTheList) {
  box.setText("36-03");
  box.moveHighlight(1);
  box.moveHighlight(1);
  box.moveHighlight(1);
  EXPECT_EQ(box.highlighted(), 2);
  box.moveHighlight(-5);
  EXPECT_EQ(box.highlighted(), 0);
  box.highlight(1);
  EXPECT_EQ(box.highlighted(), 1);
  box.highlight(7);
  EXPECT_EQ(box.highlighted(), 1);
}

TEST_F(FindBox, EnterOrAClickChoosesARowAndClosesTheList) {
  box.setText("36-03");
  box.moveHighlight(1);
  EXPECT_EQ(box.choose(), "PS-36-03-B");
  EXPECT_FALSE(box.listOpen());
  box.setText("36-03");
  EXPECT_EQ(box.choose(2), "PS-36-03-C");
  // Escape closes the list and keeps the text; Enter then still opens the highlighted row.
  box.setText("dn200 shoe");
  box.close();
  EXPECT_FALSE(box.listOpen());
  EXPECT_EQ(box.text(), "dn200 shoe");
  EXPECT_EQ(box.choose(), "PS-04-13-A");
}

TEST_F(FindBox, NothingFoundSaysSoAndOpensNothing) {
  box.setText("goal post");
  EXPECT_FALSE(box.showsNothingFound());
  box.setText("goal post xyzzy");
  EXPECT_TRUE(box.listOpen());
  EXPECT_TRUE(box.showsNothingFound());
  EXPECT_EQ(FindBoxModel::kNothingFound, "No standard matches");
  EXPECT_TRUE(box.matches().empty());
  EXPECT_EQ(box.highlighted(), -1);
  EXPECT_EQ(box.choose(), std::nullopt);
  EXPECT_FALSE(box.listOpen());
  box.moveHighlight(1);
  EXPECT_EQ(box.highlighted(), -1);
  box.setText("");
  EXPECT_FALSE(box.listOpen());
  EXPECT_FALSE(box.showsNothingFound());
}

// Drawings of one title differ by their ratings: each row names those the
// search's numbers matched, the least that will do for "l 1000".
TEST_F(FindBox, RowsShowTheRatingsTheSearchMatched) {
  box.setText("goal post 1500");
  ASSERT_FALSE(box.matches().empty());
  EXPECT_EQ(FindBoxModel::listRowText(box.matches()[0]), "PS-36-02-A  GOAL POST  L 1500 MAX, H 1500 MAX");
  EXPECT_EQ(FindBoxModel::rowText(box.matches()[0]), "PS-36-02-A  GOAL POST") << "korvath-batch find prints as before";
  box.setText("goal post l 1000");
  ASSERT_GT(box.matches().size(), 3u);
  EXPECT_EQ(box.matches()[0].ratings, "L 1000 MAX");
  EXPECT_EQ(box.matches().back().ratings.substr(0, 2), "L ");
  EXPECT_NE(box.matches().back().ratings, "L 1000 MAX") << "a standard rated above shows its own rating";
  box.setText("goal post 2000kg");
  ASSERT_FALSE(box.matches().empty());
  EXPECT_NE(box.matches()[0].ratings.find(" Kg"), std::string::npos) << box.matches()[0].ratings;
  box.setText("36-03");
  EXPECT_EQ(FindBoxModel::listRowText(box.matches()[0]), "PS-36-03-A  GOAL POST") << "no number, no rating";
}

TEST_F(FindBox, AChangeOfUnitsRebuildsTheIndexBeforeTheNextSearch) {
  box.setText("goal post 59in");
  EXPECT_TRUE(box.matches().empty());
  session.support.unitSystem = UnitSystem::Inches;
  box.setText("goal post 59in");
  ASSERT_TRUE(box.listOpen());
  EXPECT_EQ(box.matches().front().drawingNumber, "PS-36-02-A");
}

}  // namespace
}  // namespace korvath
