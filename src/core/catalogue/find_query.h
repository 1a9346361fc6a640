#pragma once
// A search typed by a designer ("shoe 8in line stop", "goal post 1500",
// "36-03", "dn200 shoe") as a list of terms. Every term but a filler word
// must match a drawing; words may come in any order. Sizes are read in every
// common spelling: "8in", `8"`, "8 INCH", "200 NB", "DN200", "NPS 8".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// The limits a standard is rated for: "L 1500 MAX", "H 1000 MAX", "L1 300 MAX",
// "L2 300 MAX", a maximum or safe working load ("2500 Kg").
enum class RatingKind { Length, Height, Length1, Length2, Load };

enum class FindTermKind {
  Word,           // a word of the names: "shoe", "trunn"
  DrawingNumber,  // a whole or partial drawing number: "PS-36", "36-03", "ps-06-14-a"
  Number,         // a bare number: a title word, a rating, or a bore in inches or DN
  Size,           // a nominal bore given with its unit
  Rating,         // a rating given with its kind: "L 1500", "2500kg"; a standard rated higher matches too
};

struct FindTerm {
  FindTermKind kind = FindTermKind::Word;
  // Word: upper case with hyphens left out ("U-bolt" gives "UBOLT");
  // Number: the number as typed ("150", "1.5").
  std::string text;
  // DrawingNumber: the prefixes a drawing number may start with ("PS-36-03";
  // a last group of one digit also as two: "36-3" gives "PS-36-3", "PS-36-03").
  std::vector<std::string> numberPrefixes;
  // Number, Size: the nominal bores (inches) the term may mean.
  std::vector<double> bores;
  // Number, Rating: the value; Size typed in inches: its value, which may
  // also be a length or height in the inch tree.
  std::optional<double> value;
  // Rating: its kind.
  RatingKind rating = RatingKind::Length;
  // A filler word ("a", "with", "for", "pipe", the "x" of "1.5 x 2.5"): it adds to a drawing's rank
  // where it matches but is not needed, unless the search is nothing else.
  bool optional = false;

  bool operator==(const FindTerm&) const = default;
};

std::vector<FindTerm> parseFindQuery(std::string_view query);

// Words of a name as the search holds them: upper case, split at blanks,
// brackets and commas; an inch mark left out (`2"` gives "2"); a hyphenated
// word also in its parts and joined ("U-BOLT" gives "UBOLT", "U", "BOLT").
// Each word comes with the number of the blank-separated word it came from.
struct NameWord {
  std::string text;
  int position = 0;
};
std::vector<NameWord> nameWords(std::string_view name);

// Whether a word of a name is a filler that no search needs to match.
bool isFillerWord(std::string_view upperCaseWord);

}  // namespace korvath
