#include "catalogue/series_lengths.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

struct SeriesCase {
  const char* drawingNumber;
  const char* lengthL;
  const char* lengthH;
  double extra;
};

TEST(AddSeriesLengths, AddsTheSeriesMembers) {
  const SeriesCase cases[] = {
      {"PS-36-01-A", "1000", "500", 500},   // the post's base as long as the post is high
      {"PS-37-04-B", "1000", "500", 500},
      {"PS-45-02-A", "", "650", 650},
      {"PS-55-05-A", "1200", "500", 1200},  // second member as long as L
      {"PS-56-01-A", "1000", "500", 205},   // brace 0.41 x H
      {"PS-57-01-A", "1000", "500", 1910},  // H + 0.82 x H + L: 3410 with L and H
      {"PS-57-01-A", "1000mm", "500 MAX", 1910},  // leading numbers of what was typed
      {"PS-57-01-A", "", "", 0},
      {"PS-01-03-A", "1000", "500", 0},
      {"PS-5", "1000", "500", 0},  // too short to name a series
      {"", "1000", "500", 0},
  };
  for (const SeriesCase& c : cases)
    EXPECT_DOUBLE_EQ(AddSeriesLengths(c.drawingNumber, c.lengthL, c.lengthH), c.extra)
        << c.drawingNumber << " L " << c.lengthL << " H " << c.lengthH;
}

}  // namespace
}  // namespace korvath
