#pragma once
// The frame's two support-type toolbars (Toolbar1, Toolbar2): one button per
// support type, keyed by its catalogue name, with a small picture and the name
// as tool tip. The button of the type on the sheet is shown pressed.
#include <QString>
#include <functional>

class QToolBar;
class QWidget;

namespace korvath {

// Toolbar 1 or 2 with its buttons in toolbar order; a click calls choose
// with the button's key.
QToolBar* createSupportTypeToolbar(int toolbar, QWidget* parent, const std::function<void(const QString& key)>& choose);

// Releases every button, then presses those whose key equals the key.
void pressSupportTypeButton(QToolBar& toolbar, const QString& key);

}  // namespace korvath
