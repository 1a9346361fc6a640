/*
 * Checks how typed search text is split into find terms and how catalogue names are split into
 * positioned words. describe turns a FindTerm into one short line according to its kind. described
 * runs parseFindQuery over a query and collects those lines. Each test compares the whole list for
 * a case against its table row and streams the input, so a failure names the case that broke.
 */
#include "catalogue/find_query.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korvath {
namespace {

// A term in one line: "word SHOE", "filler A", "number PS-36-03|PS-36-3",
// "bare 200 bores 8", "size 8 (8in)", "rating L 1500", "rating load 2500".
std::string describe(const FindTerm& term) {
  std::ostringstream out;
  // Shared by Number and Size terms. Each bore is written after its own space, so an empty list
  // leaves the label bare, as in "bare 1500 bores" or "size" for "dn210".
  auto bores = [&] {
    for (double bore : term.bores) out << ' ' << bore;
  };
  switch (term.kind) {
    case FindTermKind::Word:
      // An optional word is labelled "filler". The table expects WITH, A, FOR and PIPE as fillers
      // inside a longer query, while "pipe" on its own comes back as a required word.
      out << (term.optional ? "filler " : "word ") << term.text;
      break;
    case FindTermKind::DrawingNumber:
      out << "number";
      // The first prefix follows a space and later ones follow a bar, so two alternatives read
      // "number PS-36-3|PS-36-03".
      for (std::size_t i = 0; i < term.numberPrefixes.size(); ++i) out << (i ? "|" : " ") << term.numberPrefixes[i];
      break;
    case FindTermKind::Number:
      out << "bare " << term.text << " bores";
      bores();
      break;
    case FindTermKind::Size:
      out << "size";
      bores();
      // The inch figure is printed only when value is set. A DN spelling such as "dn200" carries
      // bore 8 but no value, so it reads just "size 8".
      if (term.value) out << " (" << *term.value << "in)";
      break;
    case FindTermKind::Rating: {
      // Indexed by the enum's integer value, so this array must list the rating kinds in the
      // enum's order.
      static const char* const kNames[] = {"L", "H", "L1", "L2", "load"};
      // A rating without a value prints -1 instead of reading an empty optional.
      out << "rating " << kNames[static_cast<int>(term.rating)] << ' ' << term.value.value_or(-1);
      break;
    }
  }
  return out.str();
}

// An empty query or one of punctuation alone yields no terms, which the table checks as {}.
std::vector<std::string> described(std::string_view query) {
  std::vector<std::string> lines;
  for (const FindTerm& term : parseFindQuery(query)) lines.push_back(describe(term));
  return lines;
}

// Each row gives a query and every term expected from it, in order. A term that is missing, extra
// or out of place fails the row.
TEST(FindQuery, TermsOfTypedSearches) {
  const struct {
    const char* query;
    std::vector<std::string> terms;
  } cases[] = {
      {"goal post", {"word GOAL", "word POST"}},
      {"  Goal,  POST ", {"word GOAL", "word POST"}},
      {"shoe 8in line stop", {"word SHOE", "size 8 (8in)", "word LINE", "word STOP"}},
      // Sizes in every common spelling name the same bore.
      {"8\"", {"size 8 (8in)"}},
      {"8 \"", {"size 8 (8in)"}},
      {"8 INCH", {"size 8 (8in)"}},
      {"8 inch nb", {"size 8 (8in)"}},
      {"8\" NB", {"size 8 (8in)"}},
      {"1-1/2in", {"size 1.5 (1.5in)"}},
      {"dn200", {"size 8"}},
      {"DN 200", {"size 8"}},
      {"200 NB", {"size 8"}},
      {"200nb", {"size 8"}},
      {"nps 8", {"size 8 (8in)"}},
      // "20 NB" may be DN 20 (3/4 inch) or 20 inch: both are searched.
      {"20 nb", {"size 20 0.75"}},
      {"dn210", {"size"}},
      // A bare number is a title word, a rating, an inch size or a DN.
      {"1500", {"bare 1500 bores"}},
      {"200", {"bare 200 bores 8"}},
      {"8", {"bare 8 bores 8"}},
      {"200mm", {"bare 200 bores 8"}},
      {"3/4", {"bare 3/4 bores 0.75"}},
      {"l 1500", {"rating L 1500"}},
      {"H 1000", {"rating H 1000"}},
      {"l1 300", {"rating L1 300"}},
      {"l2 300mm", {"rating L2 300"}},
      {"2500kg", {"rating load 2500"}},
      {"2500 Kg", {"rating load 2500"}},
      {"5511.5 lb", {"rating load 5511.5"}},
      // Drawing numbers, whole or begun.
      {"PS-06-14-A", {"number PS-06-14-A"}},
      {"ps-06-14-a", {"number PS-06-14-A"}},
      {"36-03", {"number PS-36-03"}},
      {"36-3", {"number PS-36-3|PS-36-03"}},
      {"6-14-a", {"number PS-06-14-A"}},
      {"36-", {"number PS-36-"}},
      {"PS-36", {"number PS-36"}},
      {"ps", {"number PS"}},
      {"ps-", {"number PS-"}},
      {"ps3", {"number PS-3|PS-03"}},
      {"ps3603a", {"number PS-36-03-A"}},
      // Not drawing numbers.
      {"-03", {"word 03"}},
      {"36--03", {"word 3603"}},
      {"36-03-g", {"word 3603G"}},
      {"ps-36-03-a-b", {"word PS3603AB"}},
      // Hyphenated words are searched joined; filler words need not match.
      {"u-bolt", {"word UBOLT"}},
      {"a shoe with a line stop for an 8 inch pipe",
       {"filler A", "word SHOE", "filler WITH", "filler A", "word LINE", "word STOP", "filler FOR", "filler AN",
        "size 8 (8in)", "filler PIPE"}},
      // A search of filler words alone must match them.
      {"pipe", {"word PIPE"}},
      {"hanger lug m12", {"word HANGER", "word LUG", "word M12"}},
      {"1.5 x 2.5", {"bare 1.5 bores 1.5", "filler X", "bare 2.5 bores 2.5"}},
      {"(gripped)", {"word GRIPPED"}},
      {"\"", {}},
      {"", {}},
      {" - ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(described(c.query), c.terms) << c.query;
}

// Each word of a name keeps the index of the name word it came from. A hyphenated word gives its
// joined form and then each part, all at one position, as UBOLT, U and BOLT at 0.
TEST(FindQuery, WordsOfNames) {
  const struct {
    const char* name;
    std::vector<std::string> words;  // text@position
  } cases[] = {
      {"SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH",
       {"SHOE@0", "WITH@1", "LINE@2", "STOP@3", "8@4", "INCH@5", "NB@6", "150@7", "HIGH@8"}},
      {"GUIDE - 2\" NB", {"GUIDE@0", "2@1", "NB@2"}},
      {"U-BOLT (NON-GRIPPED) - 1/2 INCH",
       {"UBOLT@0", "U@0", "BOLT@0", "NONGRIPPED@1", "NON@1", "GRIPPED@1", "1/2@2", "INCH@3"}},
      {"TRUNNION HOLD DOWN - 1.5in", {"TRUNNION@0", "HOLD@1", "DOWN@2", "1.5IN@3"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    // Words are rendered as text@position so a whole name compares as one list. The " - "
    // separators take no position, so after STOP@3 the counting goes on with 8@4.
    for (const NameWord& word : nameWords(c.name)) words.push_back(word.text + "@" + std::to_string(word.position));
    EXPECT_EQ(words, c.words) << c.name;
  }
}

}  // namespace
}  // namespace korvath
