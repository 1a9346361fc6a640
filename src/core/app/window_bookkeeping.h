#pragma once
// The frame's bookkeeping of its support windows: slot numbers that are never
// reused within a run, the limit of ten open windows, the Window menu (newest
// open window first), the Recent menu with RecentFiles.set, and the rule that
// a support window holds nothing but its slot and drawing number: activating
// it dispatches that drawing again, so the one CurrentSupport always describes
// the active window.
//
// The windows themselves belong to the platform layer, reached through
// SupportWindowHost; it reports back activation, closing and what a window
// shows after each composition.
#include <string>
#include <vector>

#include "app/recent_files.h"
#include "app/session.h"

namespace korvath {

struct WindowMenuEntry {
  std::string caption;        // "&1 <window caption>"
  std::string drawingNumber;  // what that window shows (its status panel 2)
  std::string title;          // its caption

  bool operator==(const WindowMenuEntry&) const = default;
};

class SupportWindowHost {
 public:
  virtual ~SupportWindowHost() = default;
  // Creates the window of a new slot, 9169.92 twips high and 1.56 times as
  // wide, at 0,0 of the frame; not shown yet.
  virtual void createWindow(int slot) = 0;
  // Runs the dispatch of the record's drawingNumber with the window of the
  // slot as the current support window.
  virtual void dispatchIn(int slot) = 0;
  // Shows the window with its caption; the frame's caption becomes "Korvath 4.2".
  virtual void showWindow(int slot, const std::string& caption) = 0;
  // Makes the window the frame's active one; when that changes the active
  // window, the host reports windowActivated.
  virtual void focusWindow(int slot) = 0;
  // Closes the window; the host reports windowClosed.
  virtual void closeWindow(int slot) = 0;
  // A maximised active window becomes normal.
  virtual void normaliseActiveWindow() = 0;
  // Every window's Window menu shows these entries and nothing else.
  virtual void showWindowMenu(const std::vector<WindowMenuEntry>& entries) = 0;
  // The frame's and every window's Recent entries show these captions; the
  // separator above them shows when there is at least one.
  virtual void showRecentMenu(const std::vector<std::string>& captions) = 0;
  // The picker area, Search, QUICK VIEW and EXPORT TO CAD of the navigation toolbar.
  virtual void setNavigationButtonsVisible(bool visible) = 0;
};

class WindowBookkeeping : public FramePort {
 public:
  static constexpr int kMaxOpenWindows = 10;

  WindowBookkeeping(Session& session, SupportWindowHost& host);

  // Shows support.drawingNumber: in the current window when it shows the same
  // series, in the window that already shows that drawing, or in a new one.
  // The caller has saved the drawing with SaveActiveTab.
  void OpenSupport() override;
  void NewSupportWindow();
  void CloseOldestWindow();
  void RebuildWindowMenus();
  // Puts the record's drawing and title on top of the recent list and saves
  // it; a number that is not in the catalogue is not listed.
  void AddRecent();
  // Start-up: reads RecentFiles.set and shows its entries.
  void loadRecent();

  // Reports from the platform layer.
  void windowActivated(int slot);
  void windowClosed(int slot);
  // After each composition: the drawing number in the window's status panel 2
  // and its caption.
  void windowShows(int slot, const std::string& drawingNumber, const std::string& caption);

  // Menu choices; entries are numbered from 1 as in their captions.
  void chooseWindowMenuEntry(int entry);
  void chooseRecentEntry(int entry);

  int windowCounter() const { return static_cast<int>(slots_.size()) - 1; }
  int currentWindowIndex() const { return currentWindowIndex_; }
  int openWindowCount() const { return openWindowCount_; }
  bool isOpen(int slot) const;
  const std::string& drawingOf(int slot) const;
  const std::string& captionOf(int slot) const;
  const std::vector<WindowMenuEntry>& windowMenu() const { return windowMenu_; }
  const RecentList& recent() const { return recent_; }

 private:
  struct Slot {
    std::string drawingNumber;
    std::string caption;
    bool closed = false;
  };

  bool hasCurrentWindow() const { return isOpen(currentWindowIndex_); }
  int newestOpenSlot() const;
  void showRecent();
  void focusKeepingRequest(int slot);

  Session& session_;
  SupportWindowHost& host_;
  std::vector<Slot> slots_{Slot{}};  // slot 0 holds no window
  int currentWindowIndex_ = 0;
  int openWindowCount_ = 0;
  std::vector<WindowMenuEntry> windowMenu_;
  RecentList recent_;
};

}  // namespace korvath
