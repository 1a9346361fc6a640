#pragma once
// korvath-batch as people run it: a real process on real files, its output
// and error streams caught in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool_run.h"

namespace korvath::testing {

inline const std::filesystem::path kTool = std::filesystem::path(KORVATH_BINARY_DIR) / "bin" / "korvath-batch";
inline const std::filesystem::path kBundledData = std::filesystem::path(KORVATH_BINARY_DIR) / "bin" / "DATA";

// A program's output as its lines, without their ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs korvath-batch. Without --data it finds its working copy made already
// (of links to the bundled files, as linkedCopy makes them, which takes half
// the time of a first use's copy); the tests of the first use itself run the
// program through runProgram.
ToolRun runTool(const std::vector<std::string>& arguments, const ScratchFolder& scratch);

// The values of the TEXT entities of a DXF file, in file order.
std::vector<std::string> dxfTexts(const std::filesystem::path& file);
// The drawing number in a DXF file's title block: the text after "DRAWING NO.".
std::string titleBlockDrawingNumber(const std::filesystem::path& file);
// What the drawing-number counter of a DATA tree holds, without its line end.
std::string counterOf(const std::filesystem::path& data);
// The working copy of the DATA tree a program run by runTool without --data uses.
std::filesystem::path workingCopy(const ScratchFolder& scratch);

class BatchToolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool; }
  std::filesystem::path out(const std::string& name) const { return scratch.path() / name; }
  // A DATA tree of its own that shares the bundled files: every write
  // replaces a file, so the bundled ones stay as they are.
  std::filesystem::path linkedCopy(const std::string& name) const;

  ScratchFolder scratch;
};

}  // namespace korvath::testing
