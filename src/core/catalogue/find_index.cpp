#include "catalogue/find_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "ground/decimal_numbers.h"

namespace korvath {
namespace {

// What a match is worth: a drawing number outranks any words, words of the
// names outrank the variant caption, and both outrank sizes and ratings.
constexpr int kWholeNumber = 1000;
constexpr int kNumberPrefix = 500;
constexpr int kNameWord = 60;
constexpr int kNamePrefix = 40;
constexpr int kCaptionWord = 35;
constexpr int kCaptionPrefix = 25;
// A single letter typed so far says little: "b" is rather variant B than BRACED.
constexpr int kNameInitial = 10;
constexpr int kCaptionInitial = 5;
constexpr int kSize = 30;
constexpr int kRating = 20;
// A standard rated above what a rating asks for ("l 1000" and "L 1050 MAX") will do, after the exact ones.
constexpr int kRatedAbove = 15;

// The short title's words that count: the first 32, filler words left out.
constexpr int kTypeWordRoom = 32;

bool sameValue(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool holdsBore(const std::vector<double>& bores, double inches) {
  return std::any_of(bores.begin(), bores.end(), [inches](double bore) { return sameValue(bore, inches); });
}

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

FindIndex::FindIndex(std::vector<FindEntry> entries, UnitSystem units) : entries_(std::move(entries)), units_(units) {
  buildVocabulary();
}

void FindIndex::buildVocabulary() {
  // Variants share their titles and a series its type name: each distinct
  // name is split into words once, and words are numbered as they come.
  std::unordered_map<std::string, int> wordNumber;
  std::vector<std::vector<WordHit>> hitsOf;
  // A name's words by their numbers, with their places in the name.
  struct NumberedWord {
    int number;
    int place;
    bool filler;
  };
  std::unordered_map<std::string_view, std::vector<NumberedWord>> wordsOfName;
  auto wordsOf = [&](std::string_view name) -> const std::vector<NumberedWord>& {
    auto [at, added] = wordsOfName.try_emplace(name);
    if (added) {
      for (NameWord& word : nameWords(name)) {
        auto [number, isNew] = wordNumber.try_emplace(word.text, static_cast<int>(hitsOf.size()));
        if (isNew) hitsOf.emplace_back();
        at->second.push_back({number->second, word.position, isFillerWord(word.text)});
      }
    }
    return at->second;
  };

  struct Placed {
    int word;
    Field field;
    int typePosition;
    auto operator<=>(const Placed&) const = default;
  };
  typeWordMask_.assign(entries_.size(), 0);
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const FindEntry& entry = entries_[i];
    placed.clear();
    for (const NumberedWord& word : wordsOf(entry.shortTitle)) {
      if (word.place >= kTypeWordRoom) continue;
      placed.push_back({word.number, Field::Name, word.place});
      if (!word.filler) typeWordMask_[i] |= 1u << word.place;
    }
    for (const std::string& name : entry.names)
      for (const NumberedWord& word : wordsOf(name)) placed.push_back({word.number, Field::Name, -1});
    for (const NumberedWord& word : wordsOf(entry.caption)) placed.push_back({word.number, Field::Caption, -1});
    // The title repeats the type name and the descriptions repeat the title:
    // each word once per place.
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    for (const Placed& word : placed)
      hitsOf[static_cast<std::size_t>(word.word)].push_back({static_cast<int>(i), word.field, word.typePosition});
  }
  vocabulary_.clear();
  vocabulary_.reserve(wordNumber.size());
  for (const auto& [text, number] : wordNumber)
    vocabulary_.push_back({text, std::move(hitsOf[static_cast<std::size_t>(number)])});
  std::sort(vocabulary_.begin(), vocabulary_.end(),
            [](const VocabularyWord& a, const VocabularyWord& b) { return a.text < b.text; });
}

void FindIndex::scoreWord(const FindTerm& term, std::vector<int>& best, std::vector<unsigned>& typeWords) const {
  auto scoreFrom = [&](std::string_view text) {
    bool any = false;
    auto at = std::lower_bound(vocabulary_.begin(), vocabulary_.end(), text,
                               [](const VocabularyWord& word, std::string_view t) { return word.text < t; });
    for (; at != vocabulary_.end() && startsWith(at->text, text); ++at) {
      const bool whole = at->text.size() == text.size();
      // A filler word counts only where it stands whole: "a" is no prefix of "ANCHOR".
      if (term.optional && !whole) break;
      any = true;
      const bool initial = text.size() == 1;
      for (const WordHit& hit : at->hits) {
        const int worth = hit.field == Field::Name
                              ? (whole ? kNameWord : initial ? kNameInitial : kNamePrefix)
                              : (whole ? kCaptionWord : initial ? kCaptionInitial : kCaptionPrefix);
        best[hit.entry] = std::max(best[hit.entry], worth);
        if (hit.typePosition >= 0) typeWords[hit.entry] |= 1u << hit.typePosition;
      }
    }
    return any;
  };
  // "shoes" finds SHOE when no name starts with SHOES.
  if (!scoreFrom(term.text) && term.text.size() > 3 && term.text.back() == 'S')
    scoreFrom(std::string_view(term.text).substr(0, term.text.size() - 1));
}

int FindIndex::scoreTerm(const FindTerm& term, const FindEntry& entry) const {
  auto rated = [&entry](double value, auto&& kindMatches) {
    return std::any_of(entry.ratings.begin(), entry.ratings.end(), [&](const StandardRating& rating) {
      return kindMatches(rating.kind) && sameValue(rating.value, value);
    });
  };
  auto anyBore = [&entry](const std::vector<double>& bores) {
    return std::any_of(bores.begin(), bores.end(), [&entry](double bore) { return holdsBore(entry.bores, bore); });
  };
  switch (term.kind) {
    case FindTermKind::DrawingNumber: {
      int worth = 0;
      for (const std::string& prefix : term.numberPrefixes) {
        if (entry.drawingNumber == prefix) return kWholeNumber;
        if (startsWith(entry.drawingNumber, prefix)) worth = kNumberPrefix;
      }
      return worth;
    }
    case FindTermKind::Number:
      if (anyBore(term.bores)) return kSize;
      if (term.value && rated(*term.value, [](RatingKind) { return true; })) return kRating;
      return 0;
    case FindTermKind::Size:
      if (anyBore(term.bores)) return kSize;
      // A size in inches may be a length or height of the inch tree ("59in").
      if (term.value && units_ == UnitSystem::Inches &&
          rated(*term.value, [](RatingKind kind) { return kind != RatingKind::Load; }))
        return kRating;
      return 0;
    case FindTermKind::Rating: {
      if (!term.value) return 0;
      int worth = 0;
      for (const StandardRating& rating : entry.ratings) {
        if (rating.kind != term.rating || rating.value < *term.value - 1e-6) continue;
        worth = std::max(worth, sameValue(rating.value, *term.value) ? kRating : kRatedAbove);
      }
      return worth;
    }
    case FindTermKind::Word:
      return 0;
  }
  return 0;
}

FindResult FindIndex::find(std::string_view query, std::size_t limit) const {
  const std::vector<FindTerm> terms = parseFindQuery(query);
  const std::size_t count = entries_.size();
  std::vector<int> total(count, 0);
  std::vector<int> matched(count, 0);
  std::vector<unsigned> typeWords(count, 0);
  int required = 0;
  std::vector<int> best(count);
  for (const FindTerm& term : terms) {
    std::fill(best.begin(), best.end(), 0);
    if (term.kind == FindTermKind::Word) {
      scoreWord(term, best, typeWords);
    } else {
      for (std::size_t i = 0; i < count; ++i) best[i] = scoreTerm(term, entries_[i]);
      // A number also stands as a word of the titles ("150 HIGH", "M12").
      if (term.kind == FindTermKind::Number) {
        FindTerm word = term;
        word.kind = FindTermKind::Word;
        std::vector<int> asWord(count, 0);
        std::vector<unsigned> unused(count, 0);
        scoreWord(word, asWord, unused);
        for (std::size_t i = 0; i < count; ++i)
          if (asWord[i] == kNameWord) best[i] = std::max(best[i], kNameWord);
      }
    }
    if (!term.optional) ++required;
    for (std::size_t i = 0; i < count; ++i) {
      total[i] += best[i];
      if (best[i] > 0 && !term.optional) ++matched[i];
    }
  }

  FindResult result;
  if (required == 0) return result;
  std::vector<int> found;
  for (std::size_t i = 0; i < count; ++i)
    if (matched[i] == required) found.push_back(static_cast<int>(i));
  // How fully the words name a drawing's support type: all of GOAL POST,
  // two thirds of INVERTED GOAL POST.
  auto named = [&](int i) { return std::popcount(typeWordMask_[i] & typeWords[i]); };
  auto typeWordCount = [&](int i) { return std::max(std::popcount(typeWordMask_[i]), 1); };
  auto better = [&](int a, int b) {
    if (total[a] != total[b]) return total[a] > total[b];
    const int namedA = named(a) * typeWordCount(b), namedB = named(b) * typeWordCount(a);
    if (namedA != namedB) return namedA > namedB;
    return a < b;
  };
  result.total = found.size();
  const std::size_t listed = limit == 0 ? found.size() : std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(listed), found.end(), better);
  result.matches.reserve(listed);
  for (std::size_t k = 0; k < listed; ++k) {
    const FindEntry& entry = entries_[static_cast<std::size_t>(found[k])];
    result.matches.push_back({entry.drawingNumber, entry.title, matchedRatings(terms, entry)});
  }
  return result;
}

std::string FindIndex::matchedRatings(const std::vector<FindTerm>& terms, const FindEntry& entry) const {
  std::vector<const StandardRating*> shown;
  const auto show = [&shown](const StandardRating& rating) {
    if (std::find(shown.begin(), shown.end(), &rating) == shown.end()) shown.push_back(&rating);
  };
  for (const FindTerm& term : terms) {
    if (!term.value) continue;
    const StandardRating* above = nullptr;  // a rating term takes the least rating that will do
    for (const StandardRating& rating : entry.ratings) {
      switch (term.kind) {
        case FindTermKind::Number:
          if (sameValue(rating.value, *term.value)) show(rating);
          break;
        case FindTermKind::Size:
          if (units_ == UnitSystem::Inches && rating.kind != RatingKind::Load && sameValue(rating.value, *term.value))
            show(rating);
          break;
        case FindTermKind::Rating:
          if (rating.kind == term.rating && rating.value >= *term.value - 1e-6 &&
              (!above || rating.value < above->value))
            above = &rating;
          break;
        default:
          break;
      }
    }
    if (above) show(*above);
  }
  std::string text;
  for (const StandardRating* rating : shown) text += (text.empty() ? "" : ", ") + ratingText(*rating, units_);
  return text;
}

std::string ratingText(const StandardRating& rating, UnitSystem units) {
  const std::string value = plainNumber(rating.value);
  switch (rating.kind) {
    case RatingKind::Length: return "L " + value + " MAX";
    case RatingKind::Height: return "H " + value + " MAX";
    case RatingKind::Length1: return "L1 " + value + " MAX";
    case RatingKind::Length2: return "L2 " + value + " MAX";
    case RatingKind::Load: return value + (units == UnitSystem::Inches ? " lb" : " Kg");
  }
  return value;
}

}  // namespace korvath
