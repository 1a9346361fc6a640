#pragma once
// The project report: the remembered report path (DATA/GENSETS/ReportPath.txt),
// the report file with its six-value rows, the Load Report command and the
// series descriptions of the rows.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/support_list.h"
#include "ground/report_row.h"
#include "ground/user_interface.h"

namespace korvath {

struct LoadedReport;

// The maker's support address named in the load failure message when the
// settings give none.
inline constexpr const char* kDefaultSupportEmail = "support@quillmere.com";

// Lives as long as the program; the reports window reads it.
struct ReportState {
  std::string reportPath;          // full path of the current report file
  std::string reportFileName;      // the part after the last separator, empty when there is none
  std::string previousReportPath;  // reportPath when the last load began
  std::vector<ReportRow> reportRows;  // as LoadReport reads them (the command line); the window keeps its own in `loaded`
  // The report the reports window loaded last, with its lists: kept while
  // its file stays as it was, so the window shows it again without reading.
  std::shared_ptr<const LoadedReport> loaded;

  int reportRowCount() const { return static_cast<int>(reportRows.size()); }
};

// The part of a path after its last '\' or '/', empty when it has neither.
std::string reportFileNameOf(const std::string& path);

// Reads ReportPath.txt into reportPath; "default" names the sample report in
// DATA/GENSETS and is written back at once as that full path. An unreadable
// file shows "An error has occured at Load Report Path" and keeps reportPath.
void LoadReportPath(ReportState& state, const std::filesystem::path& baseFolder, UserInterface& ui);
// Writes reportPath to ReportPath.txt, quoted; a failure shows "An error has
// occured at Save Report Path".
void SaveReportPath(const ReportState& state, const std::filesystem::path& baseFolder, UserInterface& ui);

// The long message of a report that does not load.
std::string reportLoadFailureMessage(const std::string& reportPath, const std::string& supportEmail);

// The rows of a report file, or nothing when it is missing or not a valid
// report (header, complete groups of six, at least one row).
std::optional<std::vector<ReportRow>> readReportRows(const std::string& path);
// The same, telling `going` every few thousand rows how many of the file's
// lines are read; when it answers false the read stops (`stopped`, no rows).
struct ReportRowsRead {
  std::optional<std::vector<ReportRow>> rows;
  bool stopped = false;
};
ReportRowsRead readReportRows(const std::string& path,
                              const std::function<bool(std::size_t linesRead, std::size_t lines)>& going);

// Reads the file at reportPath: the header (six values, each trimmed, exactly
// "SUPPORT NUMBER", "L=", "H=", "L1=", "L2=", "CUSTOM NOTE"), then at least one
// complete group of six values per row. On success the rows replace the old
// ones and the path is saved; on failure the long message is shown, the rows
// and ReportPath.txt stay, and reportPath returns to previousReportPath.
bool LoadReport(ReportState& state, const std::filesystem::path& baseFolder, const std::string& supportEmail,
                UserInterface& ui);

// The open-file dialog of the Load Report command.
struct OpenFileRequest {
  std::string title;          // "Open"
  std::string initialFolder;  // the current report path
  std::string filterLabel;    // "Alls Files (*.csv)"
  std::string filterPattern;  // "*.csv"
};
class OpenDialogPort {
 public:
  virtual ~OpenDialogPort() = default;
  // The chosen file's full path; empty when the dialog was closed without one.
  virtual std::string chooseFile(const OpenFileRequest& request) = 0;
};

enum class ChooseReportResult { Cancelled, Loaded, Failed };

// Load Report: remembers the current path, rereads ReportPath.txt, asks for a
// file and loads it.
ChooseReportResult ChooseReport(ReportState& state, const std::filesystem::path& baseFolder,
                                const std::string& supportEmail, OpenDialogPort& dialog, UserInterface& ui);
// Its first half, for a load that runs on: remembers the current path,
// rereads ReportPath.txt and asks for a file; empty when none was chosen.
std::string ChooseReportFile(ReportState& state, const std::filesystem::path& baseFolder, OpenDialogPort& dialog,
                             UserInterface& ui);

// Loads the short support list and gives every row the description of the
// last entry whose first five characters equal the row's series; no match
// leaves it empty.
void AttachShortDescriptions(ReportState& state, SupportLists& lists, const std::filesystem::path& baseFolder,
                             UserInterface& ui);

// The description of each series code (first five characters of an entry),
// the last entry winning.
class SeriesDescriptions {
 public:
  SeriesDescriptions() = default;
  explicit SeriesDescriptions(const SupportLists& lists);
  // The description for a drawing number's series; empty when none.
  std::string find(std::string_view supportNumber) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace korvath
