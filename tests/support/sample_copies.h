#pragma once
// Small copies of the bundled sample tree for tests that write into it.
#include <filesystem>
#include <initializer_list>

#include "app/session.h"

namespace korvath::testing {

// The sample's GENSETS and the named series of its metric tree, under base/DATA.
void copySampleSeries(const std::filesystem::path& base, std::initializer_list<const char*> series);

// A DATA tree (from) copied to `to` without its drawings, which a dispatch
// without a window never reads: dispatches write into the copy, never into
// the build's own tree.
void copyDataWithoutDrawings(const std::filesystem::path& from, const std::filesystem::path& to);

// A copy of the sample series PS-01 under base, PS-01-01-A dispatched in
// session and its output fields confirmed for the quick view and printing
// (drawing number "41", custom note "FIELD WELD"). Messages shown on the way
// reach the session's user interface.
void dispatchPrintablePage(const std::filesystem::path& base, Session& session);

}  // namespace korvath::testing
