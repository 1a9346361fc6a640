#pragma once
// What a project run's drawings were made from, in one digest: every file of
// the DATA tree that a drawing can read (GENSETS and the unit system's tree)
// by name, size, times and inode, the units, the sections and the program
// itself. A run keeps it beside the register; when the next run finds the
// same, no drawing's content can have changed but through its own row, and
// the fingerprints of the drawings whose rows are the same need not be made
// again. Anything else (a file touched, a program rebuilt) makes every
// fingerprint again; a missing or unreadable stamp only makes a run slower.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ground/unit_system.h"

namespace korvath {

inline constexpr std::string_view kInputStampFileName = ".register-inputs";

// The digest of the tree under baseFolder for the units and sections;
// programIdentity names the program that makes the drawings (its build).
std::string inputStamp(const std::filesystem::path& baseFolder, UnitSystem units, SteelStandard steel,
                       std::string_view programIdentity);

// The stamp kept in the project folder; nothing when there is none.
std::optional<std::string> readInputStamp(const std::filesystem::path& folder);
// Keeps the stamp in the project folder; false when it could not be written.
bool writeInputStamp(const std::filesystem::path& folder, std::string_view stamp);
// Removes the kept stamp, so that the next run makes every fingerprint again.
void forgetInputStamp(const std::filesystem::path& folder);

}  // namespace korvath
