#include "application_icon.h"

// The resource sits in a static library: nothing would pull it into the
// program without this call (which must stand outside any namespace).
static void initialiseIconResource() { Q_INIT_RESOURCE(korvath); }

namespace korvath {

QIcon applicationIcon() {
  initialiseIconResource();
  return QIcon(QStringLiteral(":/korvath/korvath.svg"));
}

}  // namespace korvath
