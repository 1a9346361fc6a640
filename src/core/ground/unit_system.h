#pragma once
// The two program-wide choices: the unit system of the data tree and the steel
// section standard whose names are shown. Texts appear only in files and messages.
#include <optional>
#include <string_view>

namespace korvath {

enum class UnitSystem { Metric, Inches };
enum class SteelStandard { UK, US, EU };

// "Metric" or "Inches": also the suffix of the data tree folder "DATA_<units>".
std::string_view unitSystemText(UnitSystem units);
// "Inches" is inches; "Metric", "Millimetres", an empty text and anything else
// read as metric, the program's default.
UnitSystem parseUnitSystem(std::string_view text);

std::string_view steelStandardText(SteelStandard steel);  // "UK", "US", "EU"
std::optional<SteelStandard> parseSteelStandard(std::string_view text);

}  // namespace korvath
