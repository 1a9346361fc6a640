#include "project/revision_letters.h"

#include <algorithm>

namespace korvath {

bool isRevision(std::string_view text) noexcept {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string nextRevision(std::string_view revision) {
  // Counting in letters without a zero: Z carries into the letter before it,
  // and a run of Zs grows by one letter (Z -> AA, AZ -> BA, ZZ -> AAA).
  std::string next(revision);
  for (auto letter = next.rbegin(); letter != next.rend(); ++letter) {
    if (*letter != 'Z') {
      ++*letter;
      return next;
    }
    *letter = 'A';
  }
  return "A" + next;
}

}  // namespace korvath
