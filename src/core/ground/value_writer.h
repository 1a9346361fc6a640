#pragma once
// Writer for the settings value files: one value a line, texts quoted,
// integers bare, every line ended by CR LF. A quote inside a text is doubled.
#include <string>
#include <string_view>

namespace korvath {

class ValueWriter {
 public:
  ValueWriter& text(std::string_view value);
  ValueWriter& integer(long long value);
  const std::string& content() const { return content_; }

 private:
  std::string content_;
};

}  // namespace korvath
