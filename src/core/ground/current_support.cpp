#include "ground/current_support.h"

#include "ground/value_reader.h"

namespace korvath {

void SetSupportTitle(CurrentSupport& support, std::string* currentWindowCaption) {
  if (currentWindowCaption) *currentWindowCaption = support.title;
  support.shortTitle = support.title;
  const std::string& title = support.title;
  std::size_t last = title.rfind("- ");
  if (last != std::string::npos) support.shortTitle = std::string(trimBlanks(std::string_view(title).substr(0, last)));
}

}  // namespace korvath
