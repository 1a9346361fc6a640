#pragma once
// The support window as plain data: the standards list ("PS No"), the filter
// box, the drawing-number pickers, the status bar, the pressed support-type
// button, the caption and the sheet, with the operations that the window's
// events run. The desktop program mirrors this state in its widgets and turns
// widget events into these calls; the sheet is drawn on the DrawingSurface it
// hands in.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/standards_filters.h"
#include "catalogue/support_list.h"
#include "drawing/drawing_surface.h"
#include "drawing/sheet_composition.h"
#include "drawing/sheet_frame.h"

namespace korvath {

// What the support window reaches outside itself: the dialogs the command
// toolbar opens and the frame's view of its windows.
class SupportWindowPort {
 public:
  virtual ~SupportWindowPort() = default;
  // The caption of the frame's active window ("Quick View" while the quick view is open).
  virtual std::string activeWindowCaption() const = 0;
  // The output options dialog, after outputAction is set.
  virtual void openOutputOptions() = 0;
  // Closes the output options dialog, discarding its entries, when it is open.
  virtual void closeOutputOptions() = 0;
  virtual void openReports() = 0;
  virtual void openConfiguration() = 0;
  // Resize: the frame's active window takes the focus when a support window is open.
  virtual void focusActiveWindow() = 0;
  // Whether the window of this number is the frame's current support window,
  // the one whose resize draws the current standard again.
  virtual bool isCurrentSupportWindow(int windowNumber) const = 0;
};

// The port of a support window that stands alone, outside any frame: there is
// no dialog to open and no other window to focus (command-line tools, tests).
class StandaloneWindowPort : public SupportWindowPort {
 public:
  std::string activeWindowCaption() const override { return {}; }
  void openOutputOptions() override {}
  void closeOutputOptions() override {}
  void openReports() override {}
  void openConfiguration() override {}
  void focusActiveWindow() override {}
  bool isCurrentSupportWindow(int) const override { return true; }
};

// One item of List1: the standard code and its item data.
struct StandardsListItem {
  std::string text;
  int itemData = 0;
  bool operator==(const StandardsListItem&) const = default;
};

// Texts of the frame's drawing-number pickers: Combo3 (series "06"), Combo4
// (standard "14"), Combo5 (variant "A").
struct PickerTexts {
  std::string series, standard, variant;
  bool operator==(const PickerTexts&) const = default;
};

// Where the list column stands, in sheet units (y upwards: tops are the high edges).
struct ListColumnLayout {
  double left = 0;
  double listTop = 0, listLabelTop = 0, filterBoxTop = 0, filterLabelTop = 0;
};

class SupportWindowModel : public SetupSteps {
 public:
  static constexpr double kListMaxHeight = 1000;
  static constexpr double kListTop = 1175;

  SupportWindowModel(Session& session, DrawingSurface& sheet, SupportWindowPort& port);

  // --- The set-up steps a dispatch runs in this window.
  void closeOutputOptions() override;
  void setWindowCaption(const std::string& title) override;
  void resetFilterBox() override;
  void prepareSheet() override { PrepareSheet(); }
  void fillStandardsList() override { FillStandardsList(); }
  void composeSheet() override { ComposeSheet(); }

  void PrepareSheet();
  void FillStandardsList();
  void ComposeSheet();

  // --- Events of the window and the frame's command toolbar.
  // A key or mouse button released on List1: opens the selected standard.
  void chooseStandard(int index);
  // A choice in the filter box.
  void filterClick(const std::string& text);
  // A mouse press on the sheet at (x, y) in sheet units: opens the variant
  // whose row of the pick list was hit; false when nothing was hit.
  bool chooseVariant(double x, double y);
  // Opens the drawing the pickers name ("1" and "a" are corrected to "01", "A").
  void Search(const PickerTexts& typed);
  // The window's outer size changed: re-frames the sheet and dispatches again.
  // False when the window is minimised or too small to be re-framed.
  bool resize(const SheetWindowSize& window);
  // "Search", "QUICK VIEW", "EXPORT TO CAD", "REPORTS", "CONFIGURATION".
  void ToolbarCommand(std::string_view key);

  // The pickers as the user has typed into them (ToolbarCommand "Search" reads them).
  void setPickerTexts(const PickerTexts& typed) { pickers_ = typed; }
  // The window's number in the frame's list, shown in status panel 1.
  void setWindowNumber(int number) { windowNumber_ = number; }
  // The set-up steps this window's own dispatches run: the model itself
  // unless a view wraps it to mirror each step on screen.
  void setDispatchTarget(SetupSteps& target) { target_ = &target; }
  SetupSteps& dispatchTarget() { return target_ ? *target_ : *this; }

  // --- State for the view.
  const std::vector<StandardsListItem>& standards() const { return standards_; }
  int selectedStandard() const { return selected_; }  // -1: nothing selected
  bool standardsListVisible() const { return listVisible_; }
  double standardsListHeight() const { return listHeight_; }
  bool secondSizeListVisible() const { return secondSizeVisible_; }
  ListColumnLayout listColumnLayout(double labelHeight, double boxHeight) const;

  const FilterBox& filterBox() const { return filterBox_; }
  const PickerTexts& pickers() const { return pickers_; }
  bool commandToolbarEnabled() const { return commandToolbarEnabled_; }
  // Every support-type button whose key equals this is pressed, all others released.
  const std::string& pressedSupportType() const { return pressedSupportType_; }
  const std::string& caption() const { return caption_; }
  // Panels 1-5 of the window's status bar (index 0 unused).
  const std::array<std::string, 6>& statusPanels() const { return statusPanels_; }
  // Panel 4 of the frame's status bar.
  const std::string& frameVersionPanel() const { return frameVersionPanel_; }

  const SupportSheet& sheet() const { return sheet_; }
  DrawingSurface& surface() { return surface_; }

 private:
  void showDrawingNumberInPickers();

  Session& session_;
  DrawingSurface& surface_;
  SupportWindowPort& port_;

  SupportSheet sheet_;
  SupportLists supportLists_;  // reloaded by every Search
  SheetWindowSize window_;
  bool framed_ = false;  // the window's shape was ever set

  std::vector<StandardsListItem> standards_;
  int selected_ = -1;
  bool listVisible_ = false;
  double listHeight_ = 0;
  double listLeft_ = 0, listTop_ = kListTop;
  bool secondSizeVisible_ = false;
  std::string boxSeries_;  // the series the filter box was last built for

  FilterBox filterBox_;
  PickerTexts pickers_;
  bool commandToolbarEnabled_ = false;
  std::string pressedSupportType_;
  std::string caption_;
  std::array<std::string, 6> statusPanels_{};
  std::string frameVersionPanel_;
  int windowNumber_ = 1;
  SetupSteps* target_ = nullptr;  // null: the model itself
};

}  // namespace korvath
