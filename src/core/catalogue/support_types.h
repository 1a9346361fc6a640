#pragma once
// The 62 support types: catalogue name (also the key of its toolbar button and
// the type part of every title), series, toolbar and path in the "Options" menu.
#include <optional>
#include <string_view>
#include <vector>

namespace korvath {

struct SupportType {
  int series;
  std::string_view name;
  int toolbar;  // 1 or 2
  // Menu paths in the support window's "Options" menu, items joined by " > ";
  // empty for types offered on the toolbar only.
  std::vector<std::string_view> menuPaths;
};

// All types in series order.
const std::vector<SupportType>& supportTypes();
// The series of a catalogue name (exact, case-sensitive), or nothing.
std::optional<int> seriesOfSupportType(std::string_view name);
// The series in the order of their toolbar's buttons.
const std::vector<int>& toolbarSeries(int toolbar);
// Menu entries without an action (shown, but choosing them does nothing).
const std::vector<std::string_view>& inactiveMenuPaths();

}  // namespace korvath
