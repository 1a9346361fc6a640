#pragma once
// Reading the generated sample tree in the tests: values of a file, the
// series databases by the file format, and the paths of the two unit trees.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvath::sample {

// The program folder that holds the generated DATA tree.
std::filesystem::path programFolder();
std::filesystem::path unitTree(const std::string& units);  // "Metric" or "Inches"
std::filesystem::path gensetsFile(const std::string& name);

// Every value of a comma-and-line value file; nothing when it cannot be read.
std::vector<std::string> readValues(const std::filesystem::path& file);

// A series database as the file format reads it: the column count from field
// 1, the labels 2..N, then rows of N fields (row 0 the titles).
struct SampleDatabase {
  bool readable = false;
  std::string problem;  // why it is not readable
  int columnCount = 0;
  std::vector<std::vector<std::string>> rows;

  int column(const std::string& title) const;  // 1-based, 0 when none
  const std::vector<std::string>* row(const std::string& standardCode) const;
};
SampleDatabase readDatabase(const std::filesystem::path& tree, int series);
std::filesystem::path databasePath(const std::filesystem::path& tree, int series);

// Relative paths of every regular file under a folder, with their bytes.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder);

}  // namespace korvath::sample
