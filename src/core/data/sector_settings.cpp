#include "data/sector_settings.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

// The first `count` values of a file, or nothing when the file cannot be read
// or holds fewer values.
std::optional<std::vector<std::string>> readValues(const std::filesystem::path& file, std::size_t count) {
  std::optional<std::string> content = readWholeFile(file, FileKind::Settings);
  if (!content) return std::nullopt;
  ValueReader reader(*content);
  std::vector<std::string> values;
  while (values.size() < count) {
    std::optional<std::string_view> value = reader.next();
    if (!value) return std::nullopt;
    values.emplace_back(*value);
  }
  return values;
}

// A stored drawing number worth going back to: something that names a file.
std::optional<DrawingNumber> readDrawingNumber(const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  std::optional<std::vector<std::string>> values = readValues(*file, 1);
  if (!values) return std::nullopt;
  return DrawingNumber::from(values->front());
}

bool writeDrawingNumber(const std::optional<std::filesystem::path>& file, const std::string& drawingNumber) {
  if (!file) return false;
  return !writeFileReplacing(*file, ValueWriter().text(drawingNumber).content());
}

// A row index as stored: rounded half to even like every number read from a
// settings file; a negative row or one beyond 16 bits is not a row.
std::optional<std::int16_t> rowIndex(std::string_view text) {
  double rounded = std::nearbyint(LeadingNumber(text));
  if (!(rounded >= 0 && rounded <= INT16_MAX)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

// The series and standard codes of the record's drawing number; nothing when
// the number could not name a settings file.
std::optional<DrawingNumber> setCodesFromDrawingNumber(CurrentSupport& support) {
  support.seriesCode = seriesCodeOf(support.drawingNumber);
  support.standardCode = standardCodeOf(support.drawingNumber);
  return DrawingNumber::from(support.drawingNumber);
}

// The sector file of the record's drawing number, when the number names one.
using SectorFile = std::optional<std::filesystem::path> (*)(const std::filesystem::path&, UnitSystem,
                                                            const DrawingNumber&);
std::optional<std::filesystem::path> sectorFile(const CurrentSupport& support, std::string_view drawingNumber,
                                                SectorFile file) {
  std::optional<DrawingNumber> number = DrawingNumber::from(drawingNumber);
  if (!number) return std::nullopt;
  return file(support.baseFolder, support.unitSystem, *number);
}

std::string printerSettingsContent(const PrinterSettings& printer) {
  return ValueWriter().text(printer.printerName).text(printer.paperName).content();
}

}  // namespace

std::string perDrawingSettingsContent(const CurrentSupport& support, const PrinterSettings& printer) {
  ValueWriter out;
  out.text(support.standardCode)            // 1
      .text(support.drawingNumber)          // 2
      .integer(support.currentRow)          // 3
      .integer(support.secondSizeRow)       // 4
      .text(printer.printerName)            // 5
      .text(printer.paperName);             // 6
  // Lines 7-18 alternate an empty text and a zero; 19-21 are empty texts.
  for (int line = 7; line <= 18; line += 2) out.text("").integer(0);
  for (int line = 19; line <= 21; ++line) out.text("");
  out.text(unitSystemText(support.unitSystem));  // 22
  for (int line = 23; line <= 28; ++line) out.text("");
  out.integer(0);                           // 29
  for (int line = 30; line <= 40; ++line) out.text("");
  return out.content();
}

void LoadSettings(CurrentSupport& support, PrinterSettings& printer, UserInterface& ui) {
  // The printer choice and the drawing's own file are independent: a missing
  // printer file is reported but does not keep the row index from being restored.
  std::filesystem::path printerFile = gensetsFile(support.baseFolder, GensetsFile::PrinterSettings);
  if (auto values = readValues(printerFile, 2)) {
    printer.printerName = (*values)[0];
    printer.paperName = (*values)[1];
  } else {
    reportError(ui, "LoadSettings", printerFile.string());
  }

  std::optional<DrawingNumber> number = setCodesFromDrawingNumber(support);
  // unitSystem needs no correction here: "Millimetres" and empty texts already
  // became Metric when they were read.

  std::optional<std::filesystem::path> drawingFile;
  if (number) drawingFile = drawingSettingsFile(support.baseFolder, support.unitSystem, *number);
  if (!drawingFile) {
    // Nothing is opened for such a number; the message still names the file it stands for.
    reportError(ui, "LoadSettings",
                drawingSettingsFileNamed(support.baseFolder, support.unitSystem, support.drawingNumber).string());
    return;
  }
  // All four values or none: a damaged file leaves the record as it was.
  std::optional<std::vector<std::string>> values = readValues(*drawingFile, 4);
  std::optional<std::int16_t> row, secondRow;
  if (values) {
    row = rowIndex((*values)[2]);
    secondRow = rowIndex((*values)[3]);
  }
  if (!values || !row || !secondRow || !DrawingNumber::from((*values)[1])) {
    reportError(ui, "LoadSettings", drawingFile->string());
    return;
  }
  support.standardCode = (*values)[0];
  support.drawingNumber = (*values)[1];
  support.currentRow = *row;
  support.secondSizeRow = *secondRow;
}

void SaveSettings(CurrentSupport& support, const PrinterSettings& printer, UserInterface& ui) {
  bool saved =
      !writeFileReplacing(gensetsFile(support.baseFolder, GensetsFile::PrinterSettings), printerSettingsContent(printer));

  setCodesFromDrawingNumber(support);
  std::optional<std::filesystem::path> drawingFile = sectorFile(support, support.drawingNumber, drawingSettingsFile);
  if (!drawingFile || writeFileReplacing(*drawingFile, perDrawingSettingsContent(support, printer))) saved = false;

  if (!saved) reportError(ui, "SaveSettings");
}

void LoadActiveSector(CurrentSupport& support, UserInterface& ui) {
  std::optional<DrawingNumber> drawingNumber =
      readDrawingNumber(sectorFile(support, support.seriesCode, seriesSettingsFile));
  if (!drawingNumber) {
    reportError(ui, "LoadActiveSector");
    return;
  }
  support.drawingNumber = drawingNumber->text();
}

void SaveActiveSector(const CurrentSupport& support, UserInterface& ui) {
  if (!writeDrawingNumber(sectorFile(support, support.drawingNumber, seriesSettingsFile),
                          support.drawingNumber))
    reportError(ui, "SaveActiveSector");
}

void SaveActiveSubSector(const CurrentSupport& support, UserInterface& ui) {
  if (!writeDrawingNumber(sectorFile(support, support.drawingNumber, standardSettingsFile),
                          support.drawingNumber))
    reportError(ui, "SaveActiveSubSector");
}

void SaveActiveTab(const CurrentSupport& support, UserInterface& ui) {
  // The series and standard files report their own failures; active.set is written regardless.
  SaveActiveSector(support, ui);
  SaveActiveSubSector(support, ui);
  std::optional<std::filesystem::path> activeFile;
  if (DrawingNumber::from(support.drawingNumber)) activeFile = gensetsFile(support.baseFolder, GensetsFile::Active);
  if (!writeDrawingNumber(activeFile, support.drawingNumber)) reportError(ui, "SaveActiveTab");
}

void LoadActiveTab(CurrentSupport& support, UserInterface& ui) {
  std::optional<DrawingNumber> drawingNumber = readDrawingNumber(gensetsFile(support.baseFolder, GensetsFile::Active));
  if (!drawingNumber) {
    reportError(ui, "LoadActiveTab");
    return;
  }
  support.drawingNumber = drawingNumber->text();
}

}  // namespace korvath
