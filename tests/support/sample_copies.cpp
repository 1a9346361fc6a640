/*
 * Makes small writable copies of the sample tree. copySampleSeries copies GENSETS and the chosen
 * metric series under base/DATA, and copyDataWithoutDrawings copies any tree except its .dxf
 * files. dispatchPrintablePage uses copySampleSeries, then dispatches PS-01-01-A and confirms its
 * output fields.
 */
#include "sample_copies.h"

#include "app/dispatch.h"
#include "export/output_options.h"
#include "test_support.h"

namespace korvath::testing {

namespace fs = std::filesystem;

void copySampleSeries(const fs::path& base, std::initializer_list<const char*> series) {
  const fs::path sample = sampleDataFolder();
  const fs::path data = base / "DATA";
  fs::create_directories(data / "DATA_Metric");
  // Without overwrite options, copying into a base that already holds GENSETS files throws, so
  // each base takes one call.
  fs::copy(sample / "GENSETS", data / "GENSETS", fs::copy_options::recursive);
  for (const char* name : series)
    fs::copy(sample / "DATA_Metric" / name, data / "DATA_Metric" / name, fs::copy_options::recursive);
}

void copyDataWithoutDrawings(const fs::path& from, const fs::path& to) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    // Recursive iteration yields a folder before its contents, so each file's folder already
    // exists when the file is copied.
    fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory())
      fs::create_directories(target);
    else if (entry.path().extension() != ".dxf")
      fs::copy_file(entry.path(), target);
  }
}

void dispatchPrintablePage(const fs::path& base, Session& session) {
  copySampleSeries(base, {"PS-01"});
  session.support.baseFolder = base;
  session.support.drawingNumber = "PS-01-01-A";
  DispatchStandard(session);
  OutputOptionsModel options(session.support, OutputAction::QuickViewAndPrint);
  options.drawingNumber = "41";
  options.customNote = "FIELD WELD";
  options.Continue(session.support, session.ui);
}

}  // namespace korvath::testing
