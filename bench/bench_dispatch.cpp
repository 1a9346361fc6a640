// Dispatches every drawing of the sample catalogue in turn and compares the
// time of a dispatch with the time it takes to read the files it touches
// (printer settings, the drawing's settings file, the series database and,
// for a master series, its sibling databases) with plain whole-file reads.
//
// Works on a copy of the sample DATA tree (drawings left out: a dispatch
// without a window does not read them), so the build's own tree is never written.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "sample_copies.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "data/database_loader.h"
#include "ground/file_io.h"
#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;
using bench::CountingUserInterface;
using bench::median;
using bench::percentile;

constexpr int kPasses = 7;

// The files one dispatch of the row reads.
std::vector<fs::path> filesTouched(const fs::path& data, const std::string& units, const CatalogueRow& row) {
  const fs::path tree = data / ("DATA_" + units);
  const std::string series = row.seriesCode();
  std::vector<fs::path> files = {
      data / "GENSETS" / "PrinterSettings.set",
      tree / series / row.standardCode() / (row.drawingNumber + ".set"),
      tree / series / row.databaseName / (row.databaseName + ".csv"),
  };
  for (std::string_view sibling : propagationSiblings(series)) {
    std::string name(sibling);
    files.push_back(tree / name.substr(0, 5) / name / (name + ".csv"));
  }
  return files;
}

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }


}  // namespace

int main(int argc, char** argv) {
  fs::path sample = argc > 1 ? fs::path(argv[1]) : fs::path(KORVATH_SAMPLE_DATA);
  if (!fs::is_directory(sample / "GENSETS")) {
    std::fprintf(stderr, "no sample DATA tree at %s\n", sample.c_str());
    return 1;
  }
  const fs::path base = bench::makeScratchFolder("korvath-bench");
  if (base.empty()) return 1;
  testing::copyDataWithoutDrawings(sample, base / "DATA");

  struct Setting {
    UnitSystem units;
    SteelStandard steel;
  };
  const Setting settings[] = {{UnitSystem::Metric, SteelStandard::UK},
                              {UnitSystem::Metric, SteelStandard::US},
                              {UnitSystem::Inches, SteelStandard::EU}};
  const auto& rows = Catalogue::instance().rows();
  int failures = 0;

  std::printf("%-14s %10s %10s %10s %10s %8s %10s\n", "units/steel", "dispatch", "p95", "max", "raw read",
              "ratio", "ratio p95");
  for (const Setting& setting : settings) {
    CountingUserInterface ui;
    Session session(ui);
    session.support.baseFolder = base;
    session.support.unitSystem = setting.units;
    session.support.steelStandard = setting.steel;
    LoadEquivalents(session.references, base, ui);
    const std::string units(unitSystemText(setting.units));

    // Per drawing: the best of several passes, for both measurements alike,
    // so that a busy machine does not decide the figures.
    std::vector<double> dispatchTimes(rows.size(), 1e300), rawTimes(rows.size(), 1e300);
    for (int pass = 0; pass < kPasses; ++pass) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        session.support.drawingNumber = rows[i].drawingNumber;
        Clock::time_point start = Clock::now();
        DispatchStandard(session);
        dispatchTimes[i] = std::min(dispatchTimes[i], microseconds(Clock::now() - start));
      }
      for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<fs::path> files = filesTouched(base / "DATA", units, rows[i]);
        Clock::time_point start = Clock::now();
        std::size_t bytes = 0;
        for (const fs::path& file : files) bytes += readWholeFile(file, FileKind::Report).value_or(std::string()).size();
        rawTimes[i] = std::min(rawTimes[i], microseconds(Clock::now() - start));
        if (bytes == 0) ++failures;
      }
    }
    // All drawings, then the master series (which also rewrite their
    // siblings' databases) and the others on their own.
    char label[32];
    std::snprintf(label, sizeof label, "%s/%s", units.c_str(), std::string(steelStandardText(setting.steel)).c_str());
    for (int group = 0; group < 3; ++group) {
      std::vector<double> dispatched, raw, ratios;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        bool master = !propagationSiblings(rows[i].seriesCode()).empty();
        if ((group == 1 && !master) || (group == 2 && master)) continue;
        dispatched.push_back(dispatchTimes[i]);
        raw.push_back(rawTimes[i]);
        ratios.push_back(dispatchTimes[i] / rawTimes[i]);
      }
      std::string name = group == 0 ? label : group == 1 ? "  masters" : "  others";
      std::printf("%-14s %8.1fus %8.1fus %8.1fus %8.1fus %8.2f %10.2f\n", name.c_str(), median(dispatched),
                  percentile(dispatched, 0.95), *std::max_element(dispatched.begin(), dispatched.end()), median(raw),
                  median(dispatched) / median(raw), percentile(ratios, 0.95));
    }
    if (ui.count) std::printf("  %d messages during the dispatches\n", ui.count);
    failures += ui.count;
  }
  std::printf("(%zu drawings, best of %d passes per drawing; ratio = dispatch / raw reads of the same files)\n",
              rows.size(), kPasses);
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return failures ? 1 : 0;
}
