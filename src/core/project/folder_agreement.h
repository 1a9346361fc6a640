#pragma once
// Whether a project folder and its register agree: every drawing the register
// holds (not withdrawn) has both its files in the folder as issued, every
// drawing file in the folder is one of them, no support is under two
// numbers, no number is given twice, and no run's leftovers (journal, working
// folders, files half renamed) remain. A run refuses to number anything while
// drawing files that no line names are in the folder (a line deleted by hand),
// and the tests check every folder a run leaves.
#include <filesystem>
#include <string>
#include <vector>

#include "project/drawing_register.h"

namespace korvath {

// A name a drawing's file has: <item, three digits or more>-<drawing no>.dxf or .pdf.
bool isDrawingFileName(const std::string& name);

// The drawing files of the folder that no line of the register (not withdrawn) names, by name.
std::vector<std::string> strayDrawingFiles(const std::filesystem::path& folder, const std::vector<RegisterLine>& lines);

// Each disagreement, one line each; none when the folder and register agree.
std::vector<std::string> folderDisagreements(const std::filesystem::path& folder, const std::vector<RegisterLine>& lines);

}  // namespace korvath
