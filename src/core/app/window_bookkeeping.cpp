#include "app/window_bookkeeping.h"

#include "catalogue/catalogue_table.h"
#include "ground/drawing_number.h"
#include "data/sector_settings.h"

namespace korvath {

WindowBookkeeping::WindowBookkeeping(Session& session, SupportWindowHost& host) : session_(session), host_(host) {}

bool WindowBookkeeping::isOpen(int slot) const {
  return slot >= 1 && slot < static_cast<int>(slots_.size()) && !slots_[slot].closed;
}

const std::string& WindowBookkeeping::drawingOf(int slot) const {
  static const std::string none;
  return slot >= 1 && slot < static_cast<int>(slots_.size()) ? slots_[slot].drawingNumber : none;
}

const std::string& WindowBookkeeping::captionOf(int slot) const {
  static const std::string none;
  return slot >= 1 && slot < static_cast<int>(slots_.size()) ? slots_[slot].caption : none;
}

int WindowBookkeeping::newestOpenSlot() const {
  for (int slot = windowCounter(); slot >= 1; --slot) {
    if (!slots_[slot].closed) return slot;
  }
  return 0;
}

void WindowBookkeeping::showRecent() { host_.showRecentMenu(recentMenuCaptions(recent_)); }

// Giving a window the focus may activate it, and activation dispatches the
// drawing the window shows; the drawing asked for must survive that.
void WindowBookkeeping::focusKeepingRequest(int slot) {
  const std::string requested = session_.support.drawingNumber;
  const std::string title = session_.support.title;
  host_.focusWindow(slot);
  if (session_.support.drawingNumber != requested) {
    session_.support.drawingNumber = requested;
    session_.support.title = title;
    SaveActiveTab(session_.support, session_.ui);
  }
}

void WindowBookkeeping::OpenSupport() {
  CurrentSupport& support = session_.support;
  if (openWindowCount_ > 0) host_.normaliseActiveWindow();
  recent_.remove(support.drawingNumber);

  if (hasCurrentWindow() &&
      seriesCodeOf(slots_[currentWindowIndex_].drawingNumber) == seriesCodeOf(support.drawingNumber)) {
    // Same series: the current window takes the drawing. The recent entry
    // is added after the dispatch, which sets the drawing's own title.
    focusKeepingRequest(currentWindowIndex_);
    host_.dispatchIn(currentWindowIndex_);
    AddRecent();
    showRecent();
    return;
  }
  if (hasCurrentWindow()) {
    for (int slot = 1; slot <= windowCounter(); ++slot) {
      if (slots_[slot].closed || slots_[slot].drawingNumber != support.drawingNumber) continue;
      // Another window shows this drawing already: bring it forward; its
      // activation dispatches the drawing again.
      LoadSettings(support, session_.printer, session_.ui);
      support.title = slots_[slot].caption;
      AddRecent();
      showRecent();
      host_.focusWindow(slot);
      return;
    }
  }
  NewSupportWindow();
}

void WindowBookkeeping::NewSupportWindow() {
  CurrentSupport& support = session_.support;
  if (openWindowCount_ >= kMaxOpenWindows) {
    // Closing a window may activate another, whose activation saves its own
    // drawing as the active one; the drawing asked for is put back.
    const std::string requested = support.drawingNumber;
    const std::string title = support.title;
    CloseOldestWindow();
    if (support.drawingNumber != requested) {
      support.drawingNumber = requested;
      support.title = title;
      SaveActiveTab(support, session_.ui);
    }
  }
  slots_.push_back(Slot{});
  const int slot = windowCounter();

  LoadActiveTab(support, session_.ui);
  LoadSettings(support, session_.printer, session_.ui);
  currentWindowIndex_ = slot;
  slots_[slot].drawingNumber = support.drawingNumber;
  slots_[slot].caption = support.title;

  host_.createWindow(slot);
  host_.dispatchIn(slot);
  host_.showWindow(slot, slots_[slot].caption);

  RebuildWindowMenus();
  AddRecent();
  showRecent();
  // Closing the last window hid the navigation buttons; a new window brings them back.
  host_.setNavigationButtonsVisible(true);
}

void WindowBookkeeping::CloseOldestWindow() {
  for (int slot = 1; slot <= windowCounter(); ++slot) {
    if (slots_[slot].closed) continue;
    host_.normaliseActiveWindow();
    // The oldest window is closed without being activated first: activation
    // would dispatch its drawing and make it the active drawing of the run.
    host_.closeWindow(slot);
    windowClosed(slot);  // no-op when the host has reported it already
    return;
  }
}

void WindowBookkeeping::RebuildWindowMenus() {
  windowMenu_.clear();
  int entry = 1;
  for (int slot = windowCounter(); slot >= 1; --slot) {
    if (slots_[slot].closed) continue;
    windowMenu_.push_back(
        {numberedCaption(entry, slots_[slot].caption), slots_[slot].drawingNumber, slots_[slot].caption});
    ++entry;
  }
  openWindowCount_ = entry - 1;
  host_.showWindowMenu(windowMenu_);
}

void WindowBookkeeping::AddRecent() {
  const CurrentSupport& support = session_.support;
  // A number outside the catalogue shows nothing and has no title of its own.
  if (!Catalogue::instance().find(support.drawingNumber)) return;
  if (!recent_.putOnTop({support.drawingNumber, support.title})) return;
  SaveRecentFile(recent_, support.baseFolder, session_.ui);
}

void WindowBookkeeping::loadRecent() {
  LoadRecentFiles(recent_, session_.support.baseFolder, session_.ui);
  showRecent();
}

void WindowBookkeeping::windowActivated(int slot) {
  if (!isOpen(slot)) return;
  CurrentSupport& support = session_.support;
  support.drawingNumber = slots_[slot].drawingNumber;
  SaveActiveTab(support, session_.ui);
  currentWindowIndex_ = slot;
  showRecent();
  host_.dispatchIn(slot);
}

void WindowBookkeeping::windowClosed(int slot) {
  if (!isOpen(slot)) return;
  slots_[slot].closed = true;
  RebuildWindowMenus();
  // The newest open window is the current one until another is activated;
  // a closed slot never is.
  currentWindowIndex_ = newestOpenSlot();
  if (openWindowCount_ == 0) host_.setNavigationButtonsVisible(false);
}

void WindowBookkeeping::windowShows(int slot, const std::string& drawingNumber, const std::string& caption) {
  if (!isOpen(slot)) return;
  Slot& record = slots_[slot];
  if (record.drawingNumber == drawingNumber && record.caption == caption) return;
  record.drawingNumber = drawingNumber;
  record.caption = caption;
  // Keep the Window menu naming what each window shows now.
  RebuildWindowMenus();
}

void WindowBookkeeping::chooseWindowMenuEntry(int entry) {
  if (entry < 1 || entry > static_cast<int>(windowMenu_.size())) return;
  const WindowMenuEntry chosen = windowMenu_[entry - 1];
  session_.support.drawingNumber = chosen.drawingNumber;
  session_.support.title = chosen.title;
  SaveActiveTab(session_.support, session_.ui);
  OpenSupport();
}

void WindowBookkeeping::chooseRecentEntry(int entry) {
  if (entry < 1 || entry > recent_.count()) return;
  const RecentEntry chosen = recent_.entries()[entry - 1];
  session_.support.drawingNumber = chosen.drawingNumber;
  session_.support.title = chosen.title;
  SaveActiveTab(session_.support, session_.ui);
  OpenSupport();
}

}  // namespace korvath
