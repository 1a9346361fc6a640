#include "drawing_production.h"

#include <system_error>

#include "app/dispatch.h"
#include "app/session.h"
#include "export/dxf_text.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "parts/parts_table.h"
#include "project/drawing_fingerprint.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// Keeps a drawing's messages instead of writing them while others write:
// they are shown afterwards, in summary order.
class CollectingUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    texts.push_back(message.text);
    // The export writer says "Save Check" when the file itself could not be written.
    if (message.title == "Save Check") saveFailed = true;
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  std::vector<std::string> texts;
  bool saveFailed = false;
};

// The output options dialog as it opens for the drawing, its boxes filled
// from the summary row, then Continue: as a person would fill it in. A
// length the standard does not leave open has no box, so the row's value
// for it is not used (reports hold 0 there).
void confirmOutputOptions(const DrawingJob& job, OutputAction action, CurrentSupport& support, UserInterface& ui) {
  OutputOptionsModel options(support, action);
  options.fillLengths(lengthsOf(job.row));
  options.numberOff = job.row.quantity;
  options.customNote = job.row.customNote;
  options.drawingNumber = job.drawingNumber;
  options.Continue(support, ui);
}

// The drawing dispatched in a session of its own that starts from the run's
// record, its output options confirmed for the export. The reason when it
// cannot be set up.
std::optional<std::string> setUp(const DrawingJob& job, const RunStart& start, Session& session,
                                 const CollectingUserInterface& ui) {
  CurrentSupport& support = session.support;
  support = start.support;
  session.references = start.references;
  const std::string& number = job.row.supportNumber;
  support.drawingNumber = number;
  DispatchStandard(session);
  if (support.drawingNumber != number || !ui.texts.empty()) return "it could not be set up";
  const std::optional<fs::path> partsList = currentPartsListPath(support);
  std::error_code error;
  if (!partsList || !fs::is_regular_file(*partsList, error)) return "it has no parts list";
  confirmOutputOptions(job, OutputAction::ExportToCad, support, session.ui);
  if (!ui.texts.empty()) return "its output options failed";
  support.outputRevision = job.revision;
  return std::nullopt;
}

}  // namespace

DrawingResult fingerprintDrawing(const DrawingJob& job, const RunStart& start) {
  CollectingUserInterface ui;
  Session session(ui);
  if (std::optional<std::string> problem = setUp(job, start, session, ui))
    return DrawingResult::skippedFor(std::move(*problem), std::move(ui.texts));
  std::optional<DrawingFingerprints> fingerprints = DrawingFingerprintsOf(session.support, start.references, ui);
  if (!fingerprints || !ui.texts.empty()) return DrawingResult::skippedFor("its export failed", std::move(ui.texts));
  DrawingResult made;
  made.fingerprint = std::move(fingerprints->current);
  made.earlierFingerprint = std::move(fingerprints->earlier);
  return made;
}

DrawingResult produceDrawing(const DrawingJob& job, const RunStart& start, const fs::path& folder,
                             const RunStamp& stamp) {
  CollectingUserInterface ui;
  Session session(ui);
  CurrentSupport& support = session.support;
  const auto failed = [&](std::string reason, bool notWritten = false) {
    return DrawingResult::skippedFor(std::move(reason), std::move(ui.texts), notWritten);
  };
  if (std::optional<std::string> problem = setUp(job, start, session, ui)) return failed(std::move(*problem));

  std::vector<std::string> warnings = titleBlockTextWarnings(support);
  ReferenceLists references = start.references;
  const std::optional<ExportDrawing> prepared = PrepareExportDrawing(support, references, ui);
  const fs::path dxf = folder / (job.stem + ".dxf");
  std::error_code error;
  if (!prepared || !ui.texts.empty() || !WritePreparedExport(*prepared, support, stamp.dateTime, dxf, ui) ||
      !ui.texts.empty()) {
    // A drawing is produced whole or not at all: no DXF with a faulty table stays.
    fs::remove(dxf, error);
    return failed("its export failed", ui.saveFailed);
  }
  std::string fingerprint = DrawingFingerprint(support, *prepared, start.references, ui);

  confirmOutputOptions(job, OutputAction::QuickViewAndPrint, support, ui);
  const fs::path pdf = folder / (job.stem + ".pdf");
  const bool confirmed = ui.texts.empty();
  const bool written = confirmed && writePagePdf(pdf, support, ui, stamp);
  if (!written || !ui.texts.empty()) {
    fs::remove(dxf, error);
    fs::remove(pdf, error);
    return failed("its print page failed", confirmed && !written);
  }
  DrawingResult made;
  made.warnings = std::move(warnings);
  made.fingerprint = std::move(fingerprint);
  return made;
}

}  // namespace korvath::batch
