#pragma once
// The project register: one line for every drawing ever issued from a
// project's output folder, with its number, revision, status and the
// fingerprint of the content it was issued with. A run reads it to know what
// was issued before and writes it again with what the run did.
#include <cstddef>
#include <compare>
#include <string>
#include <string_view>

#include "ground/report_row.h"
#include "reports/aggregation.h"

namespace korvath {

inline constexpr std::string_view kRegisterFileName = "register.csv";

// What the last run did with a drawing; a withdrawn drawing stays withdrawn
// until its row comes back into the report.
enum class IssueStatus { New, Revised, Unchanged, Withdrawn };

// "NEW", "REVISED", "UNCHANGED", "WITHDRAWN".
std::string_view issueStatusText(IssueStatus status) noexcept;

// What makes a summary row the same drawing from run to run. The quantity is
// not part of it: a new quantity is a revision of the same drawing.
struct DrawingIdentity {
  std::string supportNumber;
  std::string lengthL, lengthH, lengthL1, lengthL2;
  std::string customNote;

  auto operator<=>(const DrawingIdentity&) const = default;
};

DrawingIdentity identityOf(const SummaryRow& row);
DrawingIdentity identityOf(const ReportRow& row);

struct RegisterLine {
  std::size_t item = 0;  // the summary row it was last issued as, from 1
  DrawingIdentity identity;
  std::string title;
  std::string quantity;
  // One support's mass and the row's (times the quantity) as the lists show
  // them, in kg or lb; empty when not known. They follow the unit masses, so
  // a run sets them anew for its drawings.
  std::string massEach;
  std::string mass;
  std::string drawingNumber;
  std::string revision;  // "A" for the first issue
  IssueStatus status = IssueStatus::New;
  std::string date;         // of the revision, or of the withdrawal: YYYY-MM-DD
  std::string fingerprint;  // of the content issued (ContentDigest hex)
  // The SHA-256 of the drawing's two files as issued (hex), so that a file
  // damaged or edited since is found; empty in a register written before
  // they were kept.
  std::string dxfDigest;
  std::string pdfDigest;

  bool operator==(const RegisterLine&) const = default;
};

}  // namespace korvath
