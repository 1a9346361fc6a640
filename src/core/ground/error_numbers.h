#pragma once
// The numbered failure messages of start-up: "ERROR <n> occurred at <operation>".
// The numbers are the classic file-error numbers the program has always shown,
// so users and support staff can keep telling failures apart.
#include <string_view>
#include <system_error>

#include "ground/user_interface.h"

namespace korvath {

inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorDeviceIo = 57;
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorInputPastEnd = 62;
inline constexpr int kErrorPermissionDenied = 70;
inline constexpr int kErrorPathFileAccess = 75;
inline constexpr int kErrorPathNotFound = 76;

// ENOENT 53, ENOTDIR 76, EACCES/EPERM/EROFS 70, ENOSPC/EDQUOT 61, EIO 57,
// everything else (EISDIR, EEXIST, ...) 75.
int errorNumberOf(std::error_code error);

// Faults whose own words tell the user more than a classic message does: a
// full disk, a failing device, a target that is no regular file.
bool speaksForItself(std::error_code error);

// "ERROR <n> occurred at <operation>", titled "Korvath", no icon, OK.
void reportErrorNumber(UserInterface& ui, int number, std::string_view operation);

}  // namespace korvath
