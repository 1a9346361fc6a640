#pragma once
// korvath-batch project as the project tests run it: at a fixed moment, on a
// DATA tree of their own whose counter they set and read.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "batch_tool.h"
#include "ground/value_reader.h"

namespace korvath::testing {

inline constexpr const char* kEpoch = "1700000000";  // the runs' fixed moment: 2023-11-14

// Every file of a folder by name, with its bytes. The run's hidden stamp of
// its inputs and the digests it last checked (caches beside the register) are
// not among the project's files.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != ".register-inputs" && entry.path().filename() != ".register-digests" &&
        entry.is_regular_file())
      files[entry.path().filename().string()] = readFileBytes(entry.path());
  return files;
}

class ProjectToolTest : public BatchToolTest {
 protected:
  // The tool at the moment given (seconds since 1970).
  ToolRun project(std::vector<std::string> arguments, const std::string& epoch = kEpoch) const {
    arguments.insert(arguments.begin(), {"SOURCE_DATE_EPOCH=" + epoch, kTool.string(), "project"});
    return runProgram("env", arguments, scratch);
  }
  void setCounter(const std::filesystem::path& data, const std::string& value) const {
    const std::filesystem::path file = data / "GENSETS" / "DRAWING_NO.txt";
    std::filesystem::remove(file);  // a hard link to the bundled file: replaced, not written through
    std::ofstream(file, std::ios::binary) << "\"" << value << "\"\r\n";
  }
  // The pages the cutting plan puts after the drawings: one for each twelve
  // bars of a section of the folder's CutPlan.csv.
  std::size_t cuttingPages(const std::filesystem::path& folder) const {
    std::map<std::string, std::size_t> bars;
    const std::string plan = readFileBytes(folder / "CutPlan.csv");
    ValueReader reader(plan);
    std::vector<std::string> row;
    bool titles = true;
    while (std::optional<std::string_view> value = reader.next()) {
      row.emplace_back(*value);
      if (!reader.lastEndedLine()) continue;
      if (!titles && row.size() > 1)
        bars[row[1]] = std::max(bars[row[1]], static_cast<std::size_t>(LeadingNumber(row[0])));
      titles = false;
      row.clear();
    }
    std::size_t pages = 0;
    for (const auto& [section, count] : bars) pages += (count + 11) / 12;
    return pages;
  }
  std::string pdfPages(const std::filesystem::path& pdf) const {
    const ToolRun info = runProgram("pdfinfo", {pdf.string()}, scratch);
    std::smatch pages;
    if (info.exitCode != 0 || !std::regex_search(info.output, pages, std::regex(R"(Pages:\s+(\d+))"))) return "?";
    return pages[1];
  }
};

}  // namespace korvath::testing
