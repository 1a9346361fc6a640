#pragma once
// Everything the core's operations share, owned once at the top of the program
// (the desktop application, a command-line tool or a test) and handed down by
// reference. There is exactly one CurrentSupport, and it lives here.
#include <string>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/printer_settings.h"
#include "data/reference_lists.h"
#include "reports/report_file.h"

namespace korvath {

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
  ReportState reports;          // the project report, kept while the program runs
  UserInterface& ui;
  FramePort* frame = nullptr;   // null: drawings are dispatched in place
};

}  // namespace korvath
