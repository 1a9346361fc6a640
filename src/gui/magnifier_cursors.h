#pragma once
// The quick view's two magnifier cursors, drawn here: a lens with a plus over
// the reduced page (a click enlarges it) and with a minus over the enlarged one.
#include <QCursor>
#include <QPixmap>

#include "print/quick_view.h"

namespace korvath {

QPixmap magnifierImage(MagnifierCursor kind);
QCursor magnifierCursor(MagnifierCursor kind);

}  // namespace korvath
