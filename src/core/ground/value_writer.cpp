#include "ground/value_writer.h"

namespace korvath {

ValueWriter& ValueWriter::text(std::string_view value) {
  content_ += '"';
  // A quote inside is written twice, so that the value reads back whole.
  for (char c : value) {
    if (c == '"') content_ += '"';
    content_ += c;
  }
  content_ += "\"\r\n";
  return *this;
}

ValueWriter& ValueWriter::integer(long long value) {
  content_ += std::to_string(value);
  content_ += "\r\n";
  return *this;
}

}  // namespace korvath
