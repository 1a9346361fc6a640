#pragma once
// A small data tree for the report tests: three series, their lists, a path
// finder, a master index, section equivalents and a few parts lists.
#include <filesystem>
#include <string>
#include <vector>

#include "ground/current_support.h"
#include "data/reference_lists.h"
#include "recording_user_interface.h"
#include "reports/reports_window_model.h"
#include "test_support.h"

namespace korvath::testing {

inline constexpr const char* kA = "PS-01-01-A";
inline constexpr const char* kB = "PS-02-01-A";
inline constexpr const char* kC = "PS-03-01-A";

ReportRow reportRow(std::string number, std::string note = "NOTE", std::string l = "500", std::string h = "300");

// The report file of these rows, header first, every note quoted.
std::string reportFileOf(const std::vector<ReportRow>& rows);

class ReportTree {
 public:
  ReportTree();
  std::filesystem::path base() const { return folder.path(); }
  void setSortOrder(const std::vector<std::string>& numbers) const;
  // Writes a report file into the tree and returns its full path.
  std::string writeReport(const std::string& name, const std::string& content) const;
  std::string gensets(const std::string& name) const { return folder.read("DATA/GENSETS/" + name); }
  ReportContext context();

  ScratchFolder folder;
  RecordingUserInterface ui;
  CurrentSupport support;
  ReferenceLists references;
};

}  // namespace korvath::testing
