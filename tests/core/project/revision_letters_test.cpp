// Revision letters count on past Z as drawing offices letter them.
#include "project/revision_letters.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

// Each case pairs a revision with the one after it; the letters carry like the digits of a count
// with no zero, so Z is followed by AA and ZZ by AAA.
TEST(RevisionLetters, EachRevisionHasTheNextOne) {
  const struct {
    const char* revision;
    const char* next;
  } cases[] = {{"A", "B"},   {"Y", "Z"},     {"Z", "AA"},    {"AA", "AB"},
               {"AZ", "BA"}, {"ZZ", "AAA"},  {"AZZ", "BAA"}, {"ZZZ", "AAAA"}};
  for (const auto& c : cases) EXPECT_EQ(nextRevision(c.revision), c.next) << c.revision;
  EXPECT_EQ(kFirstRevision, "A");
}

// Only a non-empty run of capitals passes; empty text, lower case, digits, blanks on either side,
// Ä and punctuation all fail.
TEST(RevisionLetters, OnlyCapitalLettersAreARevision) {
  for (const char* text : {"A", "Z", "AA", "ZZZZ"}) EXPECT_TRUE(isRevision(text)) << text;
  for (const char* text : {"", "a", "A1", "B ", " B", "Ä", "-"}) EXPECT_FALSE(isRevision(text)) << text;
}

}  // namespace
}  // namespace korvath
