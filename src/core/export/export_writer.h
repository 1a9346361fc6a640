#pragma once
// The DXF export: copies the current standard's main drawing item by item and
// fills the placeholders its authors put into it (dimension markers and their
// "DATA<k>" texts, border line and text placeholders, "MAT<r>_<c>" material
// cells and the title-block fields), then writes the finished drawing.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_lists.h"
#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "drawing/drawing_tables.h"
#include "parts/parts_table.h"

namespace korvath {

// The drawing has value texts DATA1 to DATA20.
inline constexpr int kMarkerTextCount = 20;

// Value and start point of a dimension marker, as texts for the drawing.
struct ExportMarker {
  std::string value = " ";
  std::string x = "0";
  std::string y = "0";
};

// The working data of one export; a fresh one is the cleared state.
struct ExportDrawing {
  std::vector<std::string> items;  // every item of the main drawing, in file order
  std::array<ExportMarker, kMarkerTextCount> markers{};
  int markersFound = 0;                    // also those beyond the value texts
  std::vector<DxfLineRecord> borderLines;  // border lines with x1 > 0, in file order
  std::vector<DxfTextRecord> borderTexts;  // border texts as read, in file order

  // Item i, counting from 1; the empty text outside the list.
  std::string_view item(std::size_t i) const;
  // Replaces item i (from 1); nothing outside the list.
  void setItem(std::size_t i, std::string value);
};

// The items of a drawing file: one per line, without the blanks before its
// first character and without a pair of double quotes around it. Whole lines,
// so a text holding a comma stays one text.
std::vector<std::string> splitExportItems(std::string_view bytes);

// Reads the current standard's main drawing and collects its dimension
// markers (lines of colour 2): each marker's value is the standard's database
// value in the column its length names, with a maximum length replaced by the
// chosen one; the marker itself shrinks to a point outside the sheet. A file
// that cannot be read shows "An error has occured at LoadDxfForExport" and the
// drawing number and gives false. Markers beyond the 20 value texts are
// reported, since their values cannot appear in the drawing.
bool LoadDxfForExport(const CurrentSupport& support, ExportDrawing& drawing, UserInterface& ui);

// Copies the border drawing into the placeholders: a line at x = -200 of
// length n takes border line n, a text "BORDERDATA<n>" border text n (moved 3
// left and 17 up). Every short-layout line is given the line type
// "Continuous". A missing border file is reported by LoadBorder; its
// placeholders are then cleared away by WriteTitleBlock.
void PlaceBorder(const std::filesystem::path& baseFolder, ExportDrawing& drawing, UserInterface& ui);

// "DATA<k>" texts take marker k's value, placed at the marker's start point.
// In the inch system a value longer than one character takes its inch marks.
void FillDimensionTexts(UnitSystem units, ExportDrawing& drawing);

// "MAT<r>_<c>" texts (rows 1-10, columns 1-7) take the table cell, cut to 25 characters.
void FillMaterialTexts(const PartsTable& table, ExportDrawing& drawing);

// Fills the title-block fields (the drawing number with its revision where
// one is known) and clears left-over border placeholders.
void FillTitleBlock(const CurrentSupport& support, std::string_view dateTime, ExportDrawing& drawing);

// The drawing file's bytes: every item on a line of its own, CR LF ended.
std::string exportFileBytes(const ExportDrawing& drawing);

// FillTitleBlock, then writes every item to the target. The bytes go to a temporary file beside
// the target that replaces it only when complete, so a failed write leaves
// an existing file as it was. Failures show a "Save Check" message; returns
// whether the file was written.
bool WriteTitleBlock(const CurrentSupport& support, std::string_view dateTime, ExportDrawing& drawing,
                     const std::filesystem::path& exportPath, UserInterface& ui);

// The whole export of the current standard to exportPath, stamped with the
// current date and time. Returns whether the file was written; every failure
// has been reported through the user interface.
bool WriteExportDxf(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                    const std::filesystem::path& exportPath);
// The same with a given date and time text.
bool WriteExportDxf(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                    const std::filesystem::path& exportPath, std::string_view dateTime);

// The drawing with everything filled but its title block: what an export and
// the fingerprint of its content share. Nothing when the main drawing cannot
// be read (reported as the export reports it).
std::optional<ExportDrawing> PrepareExportDrawing(const CurrentSupport& support, ReferenceLists& references,
                                                  UserInterface& ui);

// The bytes of a prepared drawing with its title block filled.
std::string stampedExportBytes(ExportDrawing drawing, const CurrentSupport& support, std::string_view dateTime);

// Writes a prepared drawing with its title block filled, as WriteExportDxf writes.
bool WritePreparedExport(const ExportDrawing& drawing, const CurrentSupport& support, std::string_view dateTime,
                         const std::filesystem::path& exportPath, UserInterface& ui);

// The bytes the export would write, with the given date and time text;
// nothing when the main drawing cannot be read (reported as the export reports it).
std::optional<std::string> ExportDxfBytes(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                                          std::string_view dateTime);

}  // namespace korvath
