#pragma once
// What every harness shares: a user interface that only counts, and a private
// data tree per fuzzing process, made once and reused by every input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ground/current_support.h"
#include "ground/data_tree.h"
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

// The start of a harness of one file of DATA/GENSETS: the input written as
// that file of the process's tree, and an interface to read it through.
struct GensetsInput {
  GensetsInput(GensetsFile file, const std::uint8_t* data, std::size_t size);
  std::string_view text;
  std::filesystem::path base;
  SilentUserInterface ui;
};

// Four standards of the sample report. The first three have parts lists in
// both unit trees (the third's ends inside a line); the fourth is in the path
// finder with no parts list. "PS-07-14-A" stands in the sort order alone.
inline constexpr std::array<std::string_view, 4> kReportStandards = {"PS-04-10-A", "PS-05-07-A", "PS-06-14-A",
                                                                     "PS-09-19-A"};

// The material IDs of that tree's master materials index.
inline constexpr std::array<std::string_view, 5> kReportIndexIds = {"BO01", "ST01", "ST02", "PL01", "PT01"};

// The files the reports window reads besides the report (path finder, sort
// order, short and long support lists, master materials index, drawing
// counter, section equivalents, parts lists) for those standards, written
// into the tree. A harness then replaces the one it fuzzes on every input.
void writeReportTree();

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
