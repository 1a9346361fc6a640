#pragma once
// Everything the core's operations share, owned once at the top of the program
// (the desktop application, a command-line tool or a test) and handed down by
// reference. There is exactly one CurrentSupport, and it lives here.
#include <string>

#include "app/user_interface.h"
#include "catalogue/current_support.h"
#include "data/printer_settings.h"
#include "data/reference_lists.h"

namespace korvath {

// The steps of a standard's set-up that reach beyond the record: the support
// window and its sheet. The default does nothing, which is what a headless
// dispatch needs; the drawing engine's support-window model overrides them.
class SetupSteps {
 public:
  virtual ~SetupSteps() = default;
  virtual void closeOutputOptions() {}
  // The current support window's caption becomes the title.
  virtual void setWindowCaption(const std::string& /*title*/) {}
  // A support-type choice empties the current window's filter box and shows "ALL".
  virtual void resetFilterBox() {}
  virtual void prepareSheet() {}
  virtual void fillStandardsList() {}
  virtual void composeSheet() {}
};

// The frame's part in showing a drawing: reuse or open a support window for
// support.drawingNumber and dispatch it there.
class FramePort {
 public:
  virtual ~FramePort() = default;
  virtual void OpenSupport() = 0;
};

struct Session {
  explicit Session(UserInterface& userInterface) : ui(userInterface) {}

  CurrentSupport support;
  PrinterSettings printer;
  ReferenceLists references;
  UserInterface& ui;
  SetupSteps* steps = nullptr;  // null: the set-up runs without a window
  FramePort* frame = nullptr;   // null: drawings are dispatched in place
};

}  // namespace korvath
