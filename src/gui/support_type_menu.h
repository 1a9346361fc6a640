#pragma once
// The support-type entries of a support window's "Options" menu, built from
// the catalogue's menu paths in the order the designers know them.
#include <QString>
#include <functional>

class QMenu;

namespace korvath {

// Adds the type entries (Support (no shoe), Shoe, U-Bolt, ... Vessel Bracket)
// to the menu. Choosing a leaf calls choose with the type's catalogue name;
// entries without an action are shown and do nothing.
void addSupportTypeEntries(QMenu& menu, const std::function<void(const QString& name)>& choose);

}  // namespace korvath
