#pragma once
// One drawing of a project run produced from its summary row: set up in a
// session of its own, exported as EXPORT TO CAD does and its print page
// written, both into a folder of the run's own. The project run calls it in
// its own process or in its workers; either way a drawing starts from the
// same record, so its files do not depend on where or in what order it was made.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/reference_lists.h"
#include "ground/current_support.h"
#include "ground/report_row.h"
#include "project_pdf.h"
#include "reports/aggregation.h"

namespace korvath::batch {

// What to produce: the summary row with its drawing number and the name its
// files take (without extension).
struct DrawingJob {
  SummaryRow row;
  std::string drawingNumber;
  std::string revision;  // beside the number on the title block
  std::string stem;

  bool operator==(const DrawingJob&) const = default;
};

// What became of it: nothing skipped when both files were written.
struct DrawingResult {
  std::optional<std::string> skipped;  // why not, for the run's summary
  std::vector<std::string> messages;   // what the program said while making it
  bool notWritten = false;             // skipped because a file could not be written (a full disk)
  std::vector<std::string> warnings;   // texts the drawing could not hold whole
  std::string fingerprint;             // of the drawing's content (project/drawing_fingerprint.h)
  std::string earlierFingerprint;      // as registers before the files' digests have it (fingerprintDrawing only)

  // Not produced, for the reason.
  static DrawingResult skippedFor(std::string reason, std::vector<std::string> messages = {}, bool notWritten = false) {
    return {std::move(reason), std::move(messages), notWritten, {}, {}, {}};
  }

  bool produced() const noexcept { return !skipped; }
  bool operator==(const DrawingResult&) const = default;
};

// The lengths L, H, L1 and L2 the summary row gives.
inline SupportLengths lengthsOf(const SummaryRow& row) {
  return {row.lengthL, row.lengthH, row.lengthL1, row.lengthL2};
}

// What every drawing starts from: the record and the section equivalents
// the run loaded (US and EU sizes are looked up in them).
struct RunStart {
  const CurrentSupport& support;
  const ReferenceLists& references;
};

// The fingerprint the drawing would have, made without writing or painting
// anything: the register compares it with the one it was issued with. Safe
// to run on several threads at once.
DrawingResult fingerprintDrawing(const DrawingJob& job, const RunStart& start);

// Writes <stem>.dxf and <stem>.pdf into `folder`, with the fingerprint of
// what was written; on any failure neither is left there.
DrawingResult produceDrawing(const DrawingJob& job, const RunStart& start, const std::filesystem::path& folder,
                             const RunStamp& stamp);

}  // namespace korvath::batch
