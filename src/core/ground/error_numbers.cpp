/*
 * Maps system error codes to the classic numbered file errors and shows them as "ERROR <n>
 * occurred at <operation>" messages.
 */
#include "ground/error_numbers.h"

#include <cerrno>
#include <string>

#include "ground/file_io.h"

namespace korvath {

int errorNumberOf(std::error_code error) {
  // Errors from other categories can reuse errno values with other meanings, so they all get the
  // general access number.
  if (error.category() != std::generic_category() && error.category() != std::system_category())
    return kErrorPathFileAccess;
  switch (error.value()) {
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorPermissionDenied;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EIO: return kErrorDeviceIo;
    default: return kErrorPathFileAccess;
  }
}

bool speaksForItself(std::error_code error) {
  // The not-a-regular-file error is checked first, since its own number would otherwise map to 75.
  if (error == notARegularFileError()) return true;
  const int number = errorNumberOf(error);
  return number == kErrorDiskFull || number == kErrorDeviceIo;
}

void reportErrorNumber(UserInterface& ui, int number, std::string_view operation) {
  // Number 53 at "Loading" gives "ERROR 53 occurred at Loading".
  std::string text = "ERROR " + std::to_string(number) + " occurred at ";
  text += operation;
  ui.showMessage({text, "Korvath", MessageIcon::None, MessageButtons::Ok});
}

}  // namespace korvath
