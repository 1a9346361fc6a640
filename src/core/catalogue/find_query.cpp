/*
 * Turns a typed search into terms and a drawing's names into words, so the two can be compared
 * word for word. QueryParser lower-cases and splits the search, then offers each token in turn to
 * the drawing-number, unit-word bore, rating-letter and number readers, falling back to a plain
 * word; a reader that succeeds may also consume the token after it. Numbers become bores through
 * the nominal bore tables: in inches, as a DN, or both, depending on the unit typed. nameWords
 * upper-cases name text the same way, keeping hyphenated words both whole and in their parts.
 */
#include "catalogue/find_query.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "units/nominal_bore.h"

namespace korvath {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// False for empty text, so an empty group never passes as digits.
bool allDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '(' || c == ')' ||
         c == '[' || c == ']';
}

// Separators end a token and are never kept, and runs of them give no empty tokens: "shoe, 8in
// (line)" gives "shoe", "8in", "line". The clear after the move puts the moved-from string back to
// empty before reuse.
std::vector<std::string> splitTokens(std::string_view text, bool lowerCase) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : text) {
    if (isSeparator(c)) {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
    } else {
      token += lowerCase ? lower(c) : c;
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

// Stored in upper case, so isFillerWord must be given an upper-cased word.
constexpr std::array kFillerWords = {"A",  "AN",   "THE",  "FOR",    "OF", "ON",  "TO",   "IN",  "AT",  "WITH",
                                     "AND", "OR",  "PIPE", "PIPES", "INCH", "INCHES", "NB", "DN", "NPS", "MAX",
                                     "SIZE", "MM", "X"};

enum class Unit { None, Inches, Millimetres, NominalBore, Load };

// Expects lower-cased text. Quote characters are not separators, so `8"` reaches here as the
// number 8 with the mark as its rest.
Unit unitOf(std::string_view word) {
  if (word == "in" || word == "inch" || word == "inches" || word == "\"" || word == "''") return Unit::Inches;
  if (word == "mm") return Unit::Millimetres;
  if (word == "nb") return Unit::NominalBore;
  if (word == "kg" || word == "kgs" || word == "lb" || word == "lbs") return Unit::Load;
  return Unit::None;
}

// A drawing number's group as it stands before another group: two digits.
std::string padded(std::string_view group) { return group.size() == 1 ? std::string{'0', group[0]} : std::string(group); }

// "PS-36-03", "36-03", "6-14-a", "ps", "ps3603a": a drawing number, whole or begun.
std::optional<FindTerm> drawingNumberTerm(std::string_view token) {
  // Without the "ps" prefix a token needs a dash, so "36" stays a bare number.
  std::string_view rest = token;
  const bool named = rest.starts_with("ps");
  if (named) rest.remove_prefix(2);
  if (named && rest.starts_with('-')) rest.remove_prefix(1);
  if (!named && rest.find('-') == std::string_view::npos) return std::nullopt;

  std::vector<std::string> groups;
  // The digits are cut into pairs from the left: "ps3603a" gives "36", "03" and the letter "a". A
  // letter is kept only after exactly two full pairs, so "ps36a" is refused.
  if (named && rest.find('-') == std::string_view::npos) {
    // Typed without dashes: "3603a".
    std::string_view digits = rest;
    std::string letter;
    if (!digits.empty() && !isDigit(digits.back())) {
      letter = std::string(1, digits.back());
      digits.remove_suffix(1);
    }
    if (!digits.empty() && !allDigits(digits)) return std::nullopt;
    for (std::size_t at = 0; at < digits.size(); at += 2) groups.emplace_back(digits.substr(at, 2));
    if (!letter.empty()) {
      if (groups.size() != 2 || groups.back().size() != 2) return std::nullopt;
      groups.push_back(letter);
    }
  } else {
    std::size_t start = 0;
    while (true) {
      const std::size_t dash = rest.find('-', start);
      groups.emplace_back(rest.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
      if (dash == std::string_view::npos) break;
      start = dash + 1;
    }
  }
  // At most series, number and variant letter: the first two groups hold up to two digits, the
  // third one letter from a to f.
  if (groups.size() > 3) return std::nullopt;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& group = groups[i];
    // Only the last group may be empty: "36-" is begun, "-03" and "36--03" are not numbers.
    if (group.empty()) {
      if (i == 0 || i + 1 != groups.size()) return std::nullopt;
      continue;
    }
    if (i < 2 && (!allDigits(group) || group.size() > 2)) return std::nullopt;
    if (i == 2 && (group.size() != 1 || group[0] < 'a' || group[0] > 'f')) return std::nullopt;
  }

  FindTerm term;
  term.kind = FindTermKind::DrawingNumber;
  // A bare "ps" gives "PS" and "ps-" gives "PS-". Otherwise the groups are joined with dashes,
  // each group before the last padded to two digits: "6-14-a" gives "PS-06-14-A".
  std::string prefix = groups.empty() && !token.ends_with('-') ? "PS" : "PS-";
  std::string shortForm;  // a last group of one digit, taken as two
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::string group = groups[i];
    for (char& c : group) c = upper(c);
    if (i + 1 < groups.size()) {
      prefix += padded(group) + '-';
      continue;
    }
    // The last group is kept as typed because it may be only begun, but a single digit in the
    // series or number place is also tried padded: "36-3" gives "PS-36-3" and "PS-36-03".
    if (i < 2 && group.size() == 1) shortForm = prefix + padded(group);
    prefix += group;
  }
  term.numberPrefixes.push_back(prefix);
  if (!shortForm.empty()) term.numberPrefixes.push_back(shortForm);
  return term;
}

// A number at the start of a token and what follows it: "8in" gives 8 and "in".
struct NumberAndRest {
  std::string number;
  double value = 0;
  std::string_view rest;
};

std::optional<NumberAndRest> leadingNumber(std::string_view token) {
  std::size_t end = 0;
  // The run of digits, dots, slashes and dashes is cut back one character at a time until
  // parseInchNumber accepts it, so the longest readable prefix wins. If no prefix reads, the
  // result is nullopt.
  while (end < token.size() && (isDigit(token[end]) || token[end] == '.' || token[end] == '/' || token[end] == '-'))
    ++end;
  // The longest leading text that reads as a number ("1-1/2in", "8in").
  for (; end > 0; --end) {
    const std::string_view number = token.substr(0, end);
    if (std::optional<double> value = parseInchNumber(number))
      return NumberAndRest{std::string(number), *value, token.substr(end)};
  }
  return std::nullopt;
}

// The bores a number may mean: an inch size, a DN, or both.
std::vector<double> boresOf(double value, bool inches, bool millimetres) {
  // A value found in neither table adds nothing, so the list may be empty. It may also hold two
  // different bores, both given in inches.
  std::vector<double> bores;
  if (inches)
    if (std::optional<NominalBore> bore = boreOfInches(value)) bores.push_back(bore->inches);
  if (millimetres)
    if (std::optional<NominalBore> bore = boreOfMillimetres(value)) bores.push_back(bore->inches);
  return bores;
}

FindTerm sizeTerm(double value, Unit unit) {
  FindTerm term;
  term.kind = FindTermKind::Size;
  // NPS and inches are looked up only as inch sizes, DN and millimetres only as DNs, and NB in
  // both tables. Only an inch size keeps its value.
  term.bores = boresOf(value, unit != Unit::Millimetres, unit != Unit::Inches);
  if (unit == Unit::Inches) term.value = value;
  return term;
}

FindTerm numberTerm(const NumberAndRest& number, Unit unit) {
  FindTerm term;
  term.kind = FindTermKind::Number;
  term.text = number.number;
  term.value = number.value;
  // A bare number may be an inch size or a DN, while a number in mm is looked up only as a DN. The
  // typed text is kept either way.
  term.bores = boresOf(number.value, unit == Unit::None, true);
  return term;
}

FindTerm ratingTerm(RatingKind kind, double value) {
  FindTerm term;
  term.kind = FindTermKind::Rating;
  term.rating = kind;
  term.value = value;
  return term;
}

std::optional<RatingKind> ratingLetter(std::string_view word) {
  if (word == "l") return RatingKind::Length;
  if (word == "h") return RatingKind::Height;
  if (word == "l1") return RatingKind::Length1;
  if (word == "l2") return RatingKind::Length2;
  return std::nullopt;
}

// The unit words a bore's name may be written with before the number.
Unit unitBefore(std::string_view word) {
  if (word == "dn") return Unit::Millimetres;
  if (word == "nps") return Unit::Inches;
  if (word == "nb") return Unit::NominalBore;
  return Unit::None;
}

// The characters a name's word keeps: letters, digits and those of a number
// ("1.5", "1/2"); an inch mark or bracket is left out.
bool keptInName(char c) { return isAlnum(c) || c == '.' || c == '/' || static_cast<unsigned char>(c) >= 0x80; }

class QueryParser {
 public:
  explicit QueryParser(std::string_view query) : tokens_(splitTokens(query, true)) {}

  std::vector<FindTerm> parse() {
    while (at_ < tokens_.size()) {
      const std::string& token = tokens_[at_++];
      // Drawing numbers are tried first so that a dashed token such as "36-03" is taken whole.
      // Unit-word bores come before plain numbers so that "dn200" becomes one size.
      if (std::optional<FindTerm> drawing = drawingNumberTerm(token)) {
        terms_.push_back(std::move(*drawing));
      } else if (!boreAfterUnit(token) && !ratingAfterLetter(token) && !numberWithUnit(token)) {
        // Each reader that returns false has left at_ untouched, so the next reader sees the same
        // token.
        word(token);
      }
    }
    // A search of filler words alone must still match them.
    if (std::all_of(terms_.begin(), terms_.end(), [](const FindTerm& term) { return term.optional; }))
      for (FindTerm& term : terms_) term.optional = false;
    // Only word terms are ever optional, so the rule above relaxes only a search made wholly of
    // filler words. An empty search stays empty.
    return terms_;
  }

 private:
  // Reads the next token without consuming it, because at_ already points past the token being
  // handled.
  const std::string* peek() const { return at_ < tokens_.size() ? &tokens_[at_] : nullptr; }

  // "dn200", "dn 200", "nps 8", "nb 200".
  bool boreAfterUnit(const std::string& token) {
    // The unit word may be joined to its number or stand alone before it. Text after the number,
    // as in "dn200mm", makes this reader decline and leaves the token to the readers after it.
    for (std::string_view name : {"dn", "nps", "nb"}) {
      if (!token.starts_with(name)) continue;
      std::string_view rest = std::string_view(token).substr(name.size());
      std::optional<NumberAndRest> number;
      if (rest.empty()) {
        const std::string* next = peek();
        if (!next || !(number = leadingNumber(*next)) || !number->rest.empty()) return false;
        // The number token is consumed only after it has been read whole.
        ++at_;
      } else {
        number = leadingNumber(rest);
        if (!number || !number->rest.empty()) return false;
      }
      terms_.push_back(sizeTerm(number->value, unitBefore(name)));
      return true;
    }
    return false;
  }

  // "l 1500", "h 1000", "l1 300".
  bool ratingAfterLetter(const std::string& token) {
    // Only a lone l, h, l1 or l2 followed by a number qualifies: "l 1500" gives a Length rating of
    // 1500. A trailing mm or in is accepted, but the value is not converted.
    const std::optional<RatingKind> kind = ratingLetter(token);
    const std::string* next = peek();
    if (!kind || !next) return false;
    const std::optional<NumberAndRest> number = leadingNumber(*next);
    if (!number || !(number->rest.empty() || number->rest == "mm" || number->rest == "in")) return false;
    ++at_;
    terms_.push_back(ratingTerm(*kind, number->value));
    return true;
  }

  // "8", "8in", `8"`, "8 inch", "200 nb", "1500kg", "200mm".
  bool numberWithUnit(const std::string& token) {
    const std::optional<NumberAndRest> number = leadingNumber(token);
    if (!number) return false;
    // Text after the number must be a unit word, or the token goes to word() instead: "8th"
    // becomes the word "8TH".
    Unit unit = unitOf(number->rest);
    if (unit == Unit::None && !number->rest.empty()) return false;
    // A bare number takes its unit from a following unit word, so "8 inch" gives one inch size and
    // consumes both tokens.
    if (number->rest.empty())
      if (const std::string* next = peek(); next && unitOf(*next) != Unit::None) {
        unit = unitOf(*next);
        ++at_;
      }
    switch (unit) {
      case Unit::Inches:
      case Unit::NominalBore:
        terms_.push_back(sizeTerm(number->value, unit));
        break;
      // Kilograms and pounds alike give a load rating of the value as typed.
      case Unit::Load:
        terms_.push_back(ratingTerm(RatingKind::Load, number->value));
        break;
      // Millimetres stay a Number rather than a Size, so the typed text is still kept while bores
      // are looked up only as a DN.
      case Unit::Millimetres:
      case Unit::None:
        terms_.push_back(numberTerm(*number, unit));
        break;
    }
    // "8 inch nb", "200mm nb": the NB belongs to the size.
    if (unit != Unit::None && unit != Unit::Load)
      if (const std::string* next = peek(); next && *next == "nb") ++at_;
    // Any token with a readable leading number ends here, whether or not a unit followed it.
    return true;
  }

  void word(const std::string& token) {
    // "u-bolt" is searched as "UBOLT"; a lone "-" or quote is no word.
    std::string text;
    // Hyphens, quotes and other punctuation are dropped rather than splitting the word. Bytes of
    // 0x80 and up are kept, so multibyte letters stay in the word.
    for (char c : token)
      if (isAlnum(c) || static_cast<unsigned char>(c) >= 0x80) text += upper(c);
    if (text.empty()) return;
    FindTerm term;
    term.kind = FindTermKind::Word;
    term.optional = isFillerWord(text);
    term.text = std::move(text);
    terms_.push_back(std::move(term));
  }

  std::vector<std::string> tokens_;
  std::size_t at_ = 0;
  std::vector<FindTerm> terms_;
};

}  // namespace

// A linear, case-sensitive scan over the fixed table.
bool isFillerWord(std::string_view upperCaseWord) {
  return std::find(kFillerWords.begin(), kFillerWords.end(), upperCaseWord) != kFillerWords.end();
}

std::vector<FindTerm> parseFindQuery(std::string_view query) { return QueryParser(query).parse(); }

std::vector<NameWord> nameWords(std::string_view name) {
  std::vector<NameWord> words;
  int position = 0;
  // Tokens keep their case when split; upper-casing is done character by character below.
  for (const std::string& token : splitTokens(name, false)) {
    std::string joined;
    std::vector<std::string> parts(1);
    for (char c : token) {
      // A dash closes the current part and is not kept. A new part starts only when the current
      // one has text, so "A--B" or a leading dash gives no empty part.
      if (c == '-') {
        if (!parts.back().empty()) parts.emplace_back();
        continue;
      }
      if (!keptInName(c)) continue;
      joined += upper(c);
      parts.back() += upper(c);
    }
    // A trailing dash leaves an empty last part, which is dropped here. A lone "-" leaves no parts
    // at all.
    if (parts.back().empty()) parts.pop_back();
    // A lone "-" or the "x" of "8 INCH NB x 150 HIGH" names nothing.
    if (joined.empty() || joined == "X") continue;
    // The joined word comes first, and its parts share its position: "U-BOLT" at position 2 gives
    // "UBOLT", "U" and "BOLT", all at 2.
    words.push_back({joined, position});
    if (parts.size() > 1)
      for (std::string& part : parts) words.push_back({std::move(part), position});
    // Only kept words advance the position, so a skipped "x" or dash does not shift the words
    // after it.
    ++position;
  }
  return words;
}

}  // namespace korvath
