/*
 * Derives a standard's short title from its full title and stores it in the record.
 */
#include "ground/current_support.h"

#include "ground/value_reader.h"

namespace korvath {

std::string shortTitleOf(std::string_view title) {
  // rfind takes the last "- ", so "A - B - C" gives "A - B".
  const std::size_t last = title.rfind("- ");
  return std::string(last == std::string_view::npos ? title : trimBlanks(title.substr(0, last)));
}

void SetSupportTitle(CurrentSupport& support, std::string* currentWindowCaption) {
  if (currentWindowCaption) *currentWindowCaption = support.title;
  support.shortTitle = shortTitleOf(support.title);
}

}  // namespace korvath
