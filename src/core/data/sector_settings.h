#pragma once
// The small settings files that remember where the user was: the drawing last
// shown per series (PS-ss.set), per standard (PS-ss-nn.set), per drawing
// (PS-ss-nn-V.set, with the row index) and overall (GENSETS/active.set).
// Every failure is reported through the user-interface port with the
// operation's own message; the operation then ends and the record keeps what it had.
#include <string>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/printer_settings.h"

namespace korvath {

// The 40 lines of a per-drawing settings file exactly as SaveSettings writes
// them (CR LF line ends); the sample-data generator writes the same bytes.
std::string perDrawingSettingsContent(const CurrentSupport& support, const PrinterSettings& printer);

// Reads the printer settings file, then the per-drawing file of drawingNumber:
// standardCode, drawingNumber, currentRow, secondSizeRow.
void LoadSettings(CurrentSupport& support, PrinterSettings& printer, UserInterface& ui);
// Writes the printer settings file, then the 40-line per-drawing file.
void SaveSettings(CurrentSupport& support, const PrinterSettings& printer, UserInterface& ui);
// drawingNumber becomes the drawing last shown in the series seriesCode.
void LoadActiveSector(CurrentSupport& support, UserInterface& ui);
void SaveActiveSector(const CurrentSupport& support, UserInterface& ui);
void SaveActiveSubSector(const CurrentSupport& support, UserInterface& ui);
// Per-series, per-standard and active.set files.
void SaveActiveTab(const CurrentSupport& support, UserInterface& ui);
// drawingNumber becomes the drawing of active.set.
void LoadActiveTab(CurrentSupport& support, UserInterface& ui);

}  // namespace korvath
