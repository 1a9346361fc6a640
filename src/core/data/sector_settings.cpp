#include "data/sector_settings.h"

#include "data/value_writer.h"

namespace korvath {

std::string PerDrawingSettingsContent(const CurrentSupport& support, const PrinterSettings& printer) {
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

}  // namespace korvath
