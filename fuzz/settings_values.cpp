// The settings value files: the value reader on the bytes themselves, then the
// readers of the printer, per-drawing, active, series, Configs and CAD folder
// files, each on a file holding the input.
#include <cstddef>
#include <cstdint>

#include "app/configs.h"
#include "data/printer_settings.h"
#include "data/sector_settings.h"
#include "fuzz_support.h"
#include "ground/current_support.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"

using namespace korvath;

namespace {

constexpr std::string_view kDrawingNumber = "PS-06-14-A";

void readAllValues(std::string_view text) {
  ValueReader reader(text);
  // Content that is not only blanks and line ends gives a first value.
  ValueReader first(text);
  if (!reader.atEnd() && !first.next()) fuzz::fail("no value from content that holds one");
  std::size_t values = 0;
  while (std::optional<std::string_view> value = reader.next()) {
    // A value is a view into the content, never beyond it; only a value whose
    // doubled quotes were made single is the reader's own, shorter copy.
    const bool inside = value->data() >= text.data() && value->data() + value->size() <= text.data() + text.size();
    if (!inside && (value->find('"') == std::string_view::npos || value->size() >= text.size()))
      fuzz::fail("value outside the content");
    LeadingNumber(*value);
    if (trimBlanks(*value).size() > value->size()) fuzz::fail("trimmed value grew");
    // Every value moves the reader on, so a loop over the values ends.
    if (++values > text.size() + 1) fuzz::fail("reader does not advance");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  readAllValues(input);

  const std::filesystem::path base = fuzz::FuzzTree::instance().base();
  const UnitSystem units = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  const DrawingNumber number = *DrawingNumber::from(kDrawingNumber);
  fuzz::writeFile(gensetsFile(base, GensetsFile::PrinterSettings), input);
  fuzz::writeFile(*drawingSettingsFile(base, units, number), input);
  fuzz::writeFile(*seriesSettingsFile(base, units, number), input);
  fuzz::writeFile(gensetsFile(base, GensetsFile::Active), input);
  fuzz::writeFile(gensetsFile(base, GensetsFile::Configs), input);
  fuzz::writeFile(gensetsFile(base, GensetsFile::AcadPath), input);
  fuzz::writeFile(gensetsFile(base, GensetsFile::UstationPath), input);

  fuzz::SilentUserInterface ui;
  CurrentSupport support;
  support.baseFolder = base;
  support.unitSystem = units;
  support.drawingNumber = std::string(kDrawingNumber);
  PrinterSettings printer;
  LoadSettings(support, printer, ui);
  // Whatever the file held, the record's drawing number still names a file.
  if (!DrawingNumber::from(support.drawingNumber)) fuzz::fail("LoadSettings stored an unusable drawing number");

  support.drawingNumber = std::string(kDrawingNumber);
  support.seriesCode = number.seriesCode();
  LoadActiveSector(support, ui);
  if (!DrawingNumber::from(support.drawingNumber)) fuzz::fail("LoadActiveSector stored an unusable drawing number");
  LoadActiveTab(support, ui);
  if (!DrawingNumber::from(support.drawingNumber)) fuzz::fail("LoadActiveTab stored an unusable drawing number");

  LoadConfigs(support, ui);
  CadFolders folders;
  LoadAcadPath(folders, base, ui);
  LoadUstationPath(folders, base, ui);
  return 0;
}
