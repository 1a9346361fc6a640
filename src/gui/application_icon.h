#pragma once
// The program's own icon, drawn in data/korvath.svg and built into the
// program, for its windows; the same file is installed for the desktop's menus.
#include <QIcon>

namespace korvath {

QIcon applicationIcon();

}  // namespace korvath
