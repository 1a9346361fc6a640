#pragma once
// What korvath-batch project does around the register of its folder: read it
// (a damaged one stops the run), name the program for the stamp of the run's
// inputs, and move the files of drawings re-issued, withdrawn or moved to
// another item before the new files are written.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/reissue_plan.h"

namespace korvath::batch {

// The register of the folder: no lines when there is none. The problem, with
// the file and line at fault, when there is one that cannot be used.
std::optional<std::string> readFolderRegister(const std::filesystem::path& folder, std::vector<RegisterLine>& lines);

// This program as it is built: its file's size and times, so that a rebuilt
// program makes every fingerprint again. A program that cannot see its own
// file names itself anew each time, so its stamps never match.
std::string programIdentity();

// Moves the files of the plan's drawings out of the way of this run's: a
// re-issue's and a withdrawal's into superseded/, a kept drawing's under its
// new item's name. A re-issue whose files could not be moved aside is not
// written (its old files would be lost): it is marked not produced. The
// problems met, one a line.
// `asideDone` is called when the files going to superseded/ are moved, before
// any rename; `renamesStaged` when the renamed files are all at their hidden names.
std::vector<std::string> moveIssuedFilesAside(const std::filesystem::path& folder, std::vector<PlannedDrawing>& plan,
                                              const std::function<void()>& asideDone,
                                              const std::function<void()>& renamesStaged);

}  // namespace korvath::batch
