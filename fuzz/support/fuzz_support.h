#pragma once
// What every harness shares: a user interface that only counts, and a private
// data tree per fuzzing process, made once and reused by every input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ground/current_support.h"
#include "ground/user_interface.h"

namespace korvath::fuzz {

// Counts the messages and shows nothing; every question is answered Yes.
class SilentUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override;
  int count = 0;
};

// A base folder with an empty DATA tree under the temporary folder, made on
// first use and removed when the process ends normally.
class FuzzTree {
 public:
  // The process's tree.
  static FuzzTree& instance();

  const std::filesystem::path& base() const { return base_; }
  // Writes a file under the base folder, making its folders; the bytes given
  // replace the file's.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
  // A file's bytes; empty when it cannot be read.
  std::string read(std::string_view relative) const;

 private:
  FuzzTree();
  std::filesystem::path base_;
};

// The record of standard PS-10-01 (variant `letter` of six) in the tree:
// database cells with dimension values and maximum lengths, chosen lengths,
// output fields. Its files are written by the harness that reads them.
CurrentSupport sampleStandard(UnitSystem units, char letter = 'A');

// The input as text.
inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Writes a file, making its folders; the bytes replace the file's.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Stops the process with a message when an invariant of a reader fails, so
// libFuzzer keeps the input that broke it.
[[noreturn]] void fail(std::string_view what);

}  // namespace korvath::fuzz
