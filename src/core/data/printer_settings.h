#pragma once
#include <string>

namespace korvath {

// The printer choice remembered in DATA/GENSETS/PrinterSettings.set (and copied
// into every per-drawing settings file): device name and paper name.
struct PrinterSettings {
  std::string printerName;
  std::string paperName;
};

}  // namespace korvath
