/*
 * Builds the text of two sector settings files: the drawing-number file as one text value from a
 * ValueWriter, and the per-drawing file from a CurrentSupport filled from the arguments, with a
 * fixed A4 printer choice.
 */
#include "settings_files.h"

#include <cstdint>

#include "ground/current_support.h"
#include "data/printer_settings.h"
#include "data/sector_settings.h"
#include "ground/value_writer.h"

namespace korvath::datagen {

std::string drawingNumberSetting(const std::string& drawingNumber) {
  return ValueWriter().text(drawingNumber).content();
}

std::string perDrawingSetting(const std::string& drawingNumber, int standard, UnitSystem units) {
  CurrentSupport support;
  support.drawingNumber = drawingNumber;
  // The standard code is the drawing number's first eight characters; substr clamps its count, so
  // a shorter number is taken whole.
  support.standardCode = drawingNumber.substr(0, 8);
  support.currentRow = static_cast<std::int16_t>(standard);
  support.secondSizeRow = 0;
  support.unitSystem = units;
  // The same printer choice as the shipped PrinterSettings.set.
  return perDrawingSettingsContent(support, PrinterSettings{"", "A4"});
}

}  // namespace korvath::datagen
