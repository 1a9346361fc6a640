// Exports every drawing of the sample catalogue in turn and compares the time
// of the export writer alone (after the dispatch and the output options,
// which are not timed) with plainly reading the same main drawing file and
// writing as many bytes as the export wrote to a file.
//
//   bench_export [DATA-FOLDER]
//
// Works on a copy of the sample DATA tree (dispatches write settings files),
// so the build's own tree is never written. Both sides write either a new
// file per drawing (a batch export into an empty folder) or over the file of
// the drawing before (re-exporting): replacing a file costs the file system
// far more than creating one, on both sides alike. Targets: a median export
// under 3 ms and under 4 times the plain copy.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "data/reference_lists.h"
#include "drawing/dxf_reader.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "ground/file_io.h"
#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;
using bench::CountingUserInterface;
using bench::median;
using bench::percentile;

constexpr int kPasses = 5;


double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The plain copy: the main drawing read whole, then bytes of the export's size written to a file.
bool plainCopy(const fs::path& drawing, std::size_t bytes, const fs::path& target) {
  std::optional<std::string> content = readWholeFile(drawing, FileKind::Drawing);
  if (!content) return false;
  content->resize(bytes, ' ');
  std::FILE* file = std::fopen(target.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(content->data(), 1, content->size(), file) == content->size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path sample = argc > 1 ? fs::path(argv[1]) : fs::path(KORVATH_SAMPLE_DATA);
  if (!fs::is_directory(sample / "GENSETS")) {
    std::fprintf(stderr, "no sample DATA tree at %s\n", sample.c_str());
    return 1;
  }
  const fs::path base = bench::makeScratchFolder("korvath-bench-export");
  if (base.empty()) return 1;
  fs::copy(sample, base / "DATA", fs::copy_options::recursive);

  const auto& rows = Catalogue::instance().rows();
  int failures = 0;
  std::printf("%-16s %9s %9s %9s %11s %7s %9s   (%zu drawings, best of %d passes each)\n", "units, target",
              "median", "p90", "max", "plain copy", "ratio", "ratio p90", rows.size(), kPasses);
  for (bool replacing : {false, true}) {
    for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
      CountingUserInterface ui;
      Session session(ui);
      CurrentSupport& support = session.support;
      support.baseFolder = base;
      support.unitSystem = units;
      LoadEquivalents(session.references, base, ui);
      LoadDimensionEquivalents(session.references, base, ui);

      std::vector<double> exportTimes(rows.size(), 1e300), copyTimes(rows.size(), 1e300);
      for (int pass = 0; pass < kPasses; ++pass) {
        const fs::path folder = base / "out";
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder);
        for (std::size_t i = 0; i < rows.size(); ++i) {
          support.drawingNumber = rows[i].drawingNumber;
          DispatchStandard(session);
          OutputOptionsModel options(support, OutputAction::ExportToCad);
          options.Continue(support, ui);
          const std::string name = replacing ? std::string("drawing") : rows[i].drawingNumber;
          const fs::path exported = folder / (name + ".dxf");
          const fs::path copied = folder / (name + ".copy.dxf");

          Clock::time_point start = Clock::now();
          const bool written = WriteExportDxf(support, session.references, ui, exported, "01/02/2024 10:00:00");
          exportTimes[i] = std::min(exportTimes[i], microseconds(Clock::now() - start));

          const std::uintmax_t bytes = fs::file_size(exported, error);
          const std::optional<fs::path> drawing = mainDrawingPath(support);
          if (!written || error || !drawing) {
            ++failures;
            continue;
          }
          start = Clock::now();
          const bool copiedOk = plainCopy(*drawing, static_cast<std::size_t>(bytes), copied);
          copyTimes[i] = std::min(copyTimes[i], microseconds(Clock::now() - start));
          if (!copiedOk) ++failures;
        }
      }
      std::vector<double> ratios;
      for (std::size_t i = 0; i < rows.size(); ++i) ratios.push_back(exportTimes[i] / copyTimes[i]);
      const std::string label = std::string(unitSystemText(units)) + (replacing ? ", replacing" : ", new file");
      std::printf("%-16s %7.0fus %7.0fus %7.0fus %9.0fus %7.2f %9.2f\n", label.c_str(), median(exportTimes),
                  percentile(exportTimes, 0.9), *std::max_element(exportTimes.begin(), exportTimes.end()),
                  median(copyTimes), median(exportTimes) / median(copyTimes), percentile(ratios, 0.9));
      if (ui.count) std::printf("  %d messages during the exports\n", ui.count);
      failures += ui.count;
    }
  }
  std::printf("ratio = median export / median plain copy (read the main drawing, write as many bytes)\n");
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return failures ? 1 : 0;
}
