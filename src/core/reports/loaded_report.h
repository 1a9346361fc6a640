#pragma once
// A report loaded for the reports window, with every list its tabs show,
// made from files only (never from the program's current support), so that
// it can be made away from the window and handed to it whole. Each report
// row is held once; the tabs' rows are made from it when shown.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cutting/cut_plan.h"
#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "parts/material_line.h"
#include "reports/aggregation.h"
#include "reports/report_file.h"
#include "reports/report_problems.h"
#include "reports/take_off.h"

namespace korvath {

// A report file as it stood when read: a file of the same path, size and
// modification time is taken to hold the same report.
struct ReportFileStamp {
  std::string path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
  bool operator==(const ReportFileStamp&) const = default;
};
// Nothing when the file cannot be looked at.
std::optional<ReportFileStamp> stampOfReportFile(const std::string& path);

// How far a load is, for a progress bar: while reading, lines read of the
// file's lines; then lists built of all the lists.
enum class ReportLoadStage { Reading, Building };
class ReportLoadProgress {
 public:
  virtual ~ReportLoadProgress() = default;
  // False stops the load.
  virtual bool progress(ReportLoadStage stage, std::uint64_t done, std::uint64_t total) = 0;
};

// Messages a step gave while no one could answer them, kept to be shown
// when its list is; questions are answered No.
class HeldMessages : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    messages_.push_back(message);
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  void showOn(UserInterface& ui) const {
    for (const Message& message : messages_) ui.showMessage(message);
  }
  const std::vector<Message>& messages() const { return messages_; }

 private:
  std::vector<Message> messages_;
};

struct LoadedReport {
  ReportFileStamp stamp;
  UnitSystem units = UnitSystem::Metric;
  SteelStandard steel = SteelStandard::UK;

  std::vector<ReportRow> rows;                             // the rows the lists use, in file order
  std::vector<std::pair<std::size_t, ReportRow>> leftOut;  // the others, each with its place among all rows
  std::vector<SummaryPlace> summary;                       // places into `rows`, in summary order
  SeriesDescriptions descriptions;
  DrawingTitles titles;
  std::vector<MaterialLine> materials;
  TakeOff takeOff;  // of the materials
  CutPlan cutPlan;  // of the summary's steel
  ReportProblems problems;

  // What each step said, shown as the window shows its part.
  HeldMessages openMessages;      // with the report
  HeldMessages summaryMessages;   // with the summary and the lists made from it
  HeldMessages materialMessages;  // with the material list
  HeldMessages drawingMessages;   // with the drawing list
  HeldMessages cuttingMessages;   // with the cutting plan

  // Every row of the report, in file order.
  std::size_t rowCount() const { return rows.size() + leftOut.size(); }
  // Row i (from 0) of every row.
  const ReportRow& row(std::size_t i) const;
  // Its series description.
  std::string descriptionOf(const ReportRow& row) const { return descriptions.find(row.supportNumber); }
  SummaryRow summaryRow(std::size_t i) const;
  DrawingListRow drawingListRow(std::size_t i) const;
};

enum class ReportLoadOutcome { Loaded, NotAReport, Stopped };
struct ReportLoadResult {
  ReportLoadOutcome outcome = ReportLoadOutcome::NotAReport;
  std::shared_ptr<const LoadedReport> report;  // when loaded
};

}  // namespace korvath
