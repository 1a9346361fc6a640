#pragma once
// The search over the whole catalogue: every drawing with the words it is
// known by (its number, support type, title, descriptions, variant caption)
// and its sizes and ratings, and the ranking of the drawings a search finds.
// It is built from the data tree when the program starts and again when the
// unit system changes; it keeps no file of its own that could go stale.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/find_query.h"
#include "ground/unit_system.h"

namespace korvath {

// A limit a standard is rated for, in the units of its tree (millimetres and
// kilograms, or inches and pounds).
struct StandardRating {
  RatingKind kind = RatingKind::Length;
  double value = 0;
  bool operator==(const StandardRating&) const = default;
};

// One drawing as the search knows it.
struct FindEntry {
  std::string drawingNumber;          // "PS-06-14-A"
  std::string title;                  // as the catalogue and the window caption give it
  std::string shortTitle;             // the support type part of the title: its words rank a drawing
  std::vector<std::string> names;     // title, type name, short description, series description
  std::string caption;                // the variant's caption in the pick list, "TYPE A"
  std::vector<double> bores;          // nominal bores, inches
  std::vector<StandardRating> ratings;
};


// A drawing found, with the ratings the search's numbers matched ("L 1500
// MAX", "2500 Kg"; empty when none did): drawings of one title differ by them.
struct FindMatch {
  std::string drawingNumber;
  std::string title;
  std::string ratings;
  bool operator==(const FindMatch&) const = default;
};

// A rating as the series databases write it: "L 1500 MAX", "H 59 MAX", "2500 Kg", "5512 lb".
std::string ratingText(const StandardRating& rating, UnitSystem units);

// What a search found: the best matches first, and how many drawings matched in all.
struct FindResult {
  std::vector<FindMatch> matches;
  std::size_t total = 0;
};

class FindIndex {
 public:
  FindIndex() = default;
  // Entries of the tree in the given units (ratings in inches and pounds for the inch tree).
  FindIndex(std::vector<FindEntry> entries, UnitSystem units);

  // The drawings matching every term of the search but its filler words,
  // ranked: a whole drawing number first, then drawings whose names hold the
  // words, then sizes and ratings; among equals the drawing whose support
  // type the words name most fully, then the catalogue's order. A search of
  // no terms finds nothing. At most `limit` matches are listed (0: all).
  FindResult find(std::string_view query, std::size_t limit = 0) const;

  std::size_t size() const noexcept { return entries_.size(); }
  UnitSystem units() const noexcept { return units_; }

 private:
  // Where a word of the vocabulary stands.
  enum class Field : unsigned char { Name, Caption };
  struct WordHit {
    int entry;
    Field field;
    int typePosition;  // the word's place in the entry's short title, or -1
  };
  struct VocabularyWord {
    std::string text;
    std::vector<WordHit> hits;
  };
  void buildVocabulary();
  // The best score of a word for each drawing (0: no match), noting the
  // words of the short titles it named.
  void scoreWord(const FindTerm& term, std::vector<int>& best, std::vector<unsigned>& typeWords) const;
  // The score of any other term for one drawing.
  int scoreTerm(const FindTerm& term, const FindEntry& entry) const;
  // The entry's ratings the search's numbers matched, as its row shows them.
  std::string matchedRatings(const std::vector<FindTerm>& terms, const FindEntry& entry) const;

  std::vector<FindEntry> entries_;
  UnitSystem units_ = UnitSystem::Metric;
  std::vector<VocabularyWord> vocabulary_;  // sorted by text
  std::vector<unsigned> typeWordMask_;      // per entry: the short title's words that count
};

}  // namespace korvath
