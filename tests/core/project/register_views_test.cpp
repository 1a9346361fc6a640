// The register's cover and workbook sheet: every drawing, the withdrawn ones
// too, with the columns people read; the cover's columns fill the page.
#include "project/register_views.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvath {
namespace {

TEST(RegisterViews, ListEveryDrawingWithItsRevisionAndStatus) {
  RegisterLine issued;
  issued.item = 7;
  issued.identity = {"PS-36-04-A", "1800", "1500", "0", "0", "PUMP P-101"};
  issued.title = "GOAL POST";
  issued.quantity = "2";
  issued.massEach = "61.25";
  issued.mass = "122.5";
  issued.drawingNumber = "00042";
  issued.revision = "B";
  issued.status = IssueStatus::Revised;
  issued.date = "2024-03-01";
  issued.fingerprint = std::string(64, 'f');
  RegisterLine withdrawn = issued;
  withdrawn.item = 3;
  withdrawn.identity.customNote = "OLD";
  withdrawn.status = IssueStatus::Withdrawn;
  withdrawn.massEach = withdrawn.mass = "";  // not known

  const RegisterTable cover = registerCover({issued, withdrawn});
  ASSERT_EQ(cover.rows.size(), 2u);
  EXPECT_EQ(cover.rows[0],
            (std::vector<std::string>{"7", "00042", "B", "REVISED", "2024-03-01", "PS-36-04-A", "GOAL POST", "2",
                                      "61.25", "122.5"}));
  EXPECT_EQ(cover.rows[1][3], "WITHDRAWN");
  EXPECT_EQ(cover.rows[1][9], "");
  ASSERT_EQ(cover.columns.size(), cover.rows[0].size());
  // The title alone takes the width the others leave.
  EXPECT_EQ(std::count_if(cover.columns.begin(), cover.columns.end(), [](const RegisterColumn& c) { return c.stretches; }),
            1);
  EXPECT_TRUE(cover.columns[6].stretches);

  const RegisterTable sheet = registerSheet({issued});
  ASSERT_EQ(sheet.columns.size(), 15u);
  EXPECT_EQ(sheet.columns.back().heading, "DATE");
  EXPECT_EQ(sheet.rows[0],
            (std::vector<std::string>{"7", "PS-36-04-A", "1800", "1500", "0", "0", "PUMP P-101", "GOAL POST", "2",
                                      "61.25", "122.5", "00042", "B", "REVISED", "2024-03-01"}));
  for (std::size_t c : {0, 8, 9, 10}) EXPECT_TRUE(sheet.columns[c].numeric) << sheet.columns[c].heading;
  EXPECT_FALSE(sheet.columns[11].numeric);  // drawing numbers keep their leading zeros
}

}  // namespace
}  // namespace korvath
