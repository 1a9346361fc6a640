/*
 * Helpers for the batch-tool tests: runTool makes a DATA working copy of hard links to the bundled
 * files on first use, then runs the tool. The DXF readers walk a file's code/value line pairs to
 * pull out TEXT strings and the title block's drawing number.
 */
#include "batch_tool.h"

#include <algorithm>
#include <fstream>

namespace korvath::testing {

namespace fs = std::filesystem;

std::vector<std::string> dxfTexts(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> texts;
  std::string code, value, entity;
  auto line = [&in](std::string& into) {
    if (!std::getline(in, into)) return false;
    if (!into.empty() && into.back() == '\r') into.pop_back();
    return true;
  };
  // A DXF file is pairs of lines: a group code, then its value; an odd last line is ignored.
  while (line(code) && line(value)) {
    // Codes may carry leading blanks, so "  0" is read as "0"; an all-blank code stays as it is.
    const std::string trimmed = code.substr(code.find_first_not_of(' ') == std::string::npos ? 0 : code.find_first_not_of(' '));
    // Group 0 opens an entity, and each following group 1 is a string of that entity, kept only
    // for TEXT.
    if (trimmed == "0") entity = value;
    if (trimmed == "1" && entity == "TEXT") texts.push_back(value);
  }
  return texts;
}

std::string titleBlockDrawingNumber(const fs::path& file) {
  const std::vector<std::string> texts = dxfTexts(file);
  const auto label = std::find(texts.begin(), texts.end(), "DRAWING NO.");
  // Empty when the label is missing or is the last text.
  return label == texts.end() || label + 1 == texts.end() ? std::string() : *(label + 1);
}

std::string counterOf(const fs::path& data) {
  const std::string text = readFileBytes(data / "GENSETS" / "DRAWING_NO.txt");
  return text.substr(0, text.find_first_of("\r\n"));
}

fs::path workingCopy(const ScratchFolder& scratch) { return userDataFolder(scratch) / "Korvath42" / "DATA"; }

namespace {

// A DATA tree of links to the bundled files: every write replaces a file, so the bundled ones stay as they are.
void linkTree(const fs::path& data) {
  fs::create_directories(data.parent_path());
  // Folders are created, and each file becomes a hard link to its bundled one.
  fs::copy(kBundledData, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
}

}  // namespace

ToolRun runTool(const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  // A tree given with --data is used as it is, so no working copy is made.
  const bool ownTree = std::find(arguments.begin(), arguments.end(), "--data") != arguments.end();
  // Made once per scratch folder; later runs reuse it.
  if (!ownTree && !fs::exists(workingCopy(scratch))) linkTree(workingCopy(scratch));
  return runProgram(kTool.string(), arguments, scratch);
}

fs::path BatchToolTest::linkedCopy(const std::string& name) const {
  const fs::path data = scratch.path() / name;
  linkTree(data);
  return data;
}

}  // namespace korvath::testing
