#pragma once
// Printing the current standard's page: the print dialog (Form1, "Print") as
// plain data, the print page (frmPrint) and the print flow. The printer
// itself is a port: the Qt layer prints on a QPrinter, tests on whatever they need.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "data/printer_settings.h"
#include "data/reference_lists.h"
#include "drawing/drawing_surface.h"
#include "drawing/page_composition.h"
#include "export/export_dialog.h"
#include "print/print_placement.h"
#include "print/quick_view.h"

namespace korvath {

// The print window's gauge label measures in "Verdana" 7; its size and its
// place on the paper are print_placement's.
inline constexpr std::string_view kPrintGaugeFont = "Verdana";
inline constexpr double kPrintGaugeFontSize = 7;
// The printer component's two placement settings, handed on with each job.
// Qt's component centres the page's drawing on the paper instead
// (placePrintWindow): shifted by them, a page runs off the paper's top and right.
inline constexpr int kPrintOffsetHorizontal = 500;
inline constexpr int kPrintOffsetVertical = -50;

// One printed page: on the named printer, or into a PDF file when no printer is installed.
struct PrintJob {
  std::string printerName;
  std::optional<std::filesystem::path> pdfFile;
  std::string documentName;  // the job's title: the drawing number printed
  int offsetHorizontal = kPrintOffsetHorizontal;
  int offsetVertical = kPrintOffsetVertical;
};

// The printer component.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The device names of the installed printers, in the system's order.
  virtual std::vector<std::string> installedPrinters() const = 0;
  // The system's default printer; empty when there is none.
  virtual std::string defaultPrinterName() const = 0;
  // Prints one page: `draw` paints the print window's drawing on a surface
  // whose frame the callee has set to the print page's. False when the job
  // could not be started or finished.
  virtual bool printPage(const PrintJob& job, const std::function<void(DrawingSurface& page)>& draw) = 0;
  // Why the last page was not printed, where the printer knows ("No space
  // left on device" for a PDF file); empty otherwise.
  virtual std::string failureReason() const { return {}; }
};

class PrintDialogModel {
 public:
  static constexpr int kWidth = 5730;
  static constexpr int kHeight = 4590;
  static constexpr std::string_view kCaption = "Print";
  static constexpr std::string_view kOrientation = "Portrait";
  // Combo1's items with their item data 1 and 2.
  static constexpr std::array<std::string_view, 2> kPapers{"A4", "Letter"};

  // Opening: the installed printers in the system's order; the box shows
  // printerName, or the default printer while none is stored.
  PrintDialogModel(std::vector<std::string> installedPrinters, const PrinterSettings& settings,
                   std::string_view defaultPrinterName);

  const std::vector<std::string>& printers() const { return printers_; }
  // No printer is installed: Print writes a PDF file instead.
  bool printsToPdf() const { return printers_.empty(); }
  // The printer box and the paper box as shown.
  const std::string& printerText() const { return printerText_; }
  const std::string& paperText() const { return paperText_; }

  // Choosing or typing in the printer box; choosing in the paper box. Both stored in the settings.
  void choosePrinter(std::string name, PrinterSettings& settings);
  void choosePaper(std::string_view paper, PrinterSettings& settings);

 private:
  std::vector<std::string> printers_;
  std::string printerText_;
  std::string paperText_;
};

enum class PrintOutcome {
  Printed,    // the page went to the printer (or the PDF file); the counter moved on
  Cancelled,  // the PDF save dialog was cancelled: nothing happened
  Failed,     // the printer could not print (reported); the counter stays
};

// What printing reads and writes besides the dialog.
struct PrintContext {
  CurrentSupport& support;
  PrinterSettings& printer;
  ReferenceLists& references;
  UserInterface& ui;
  std::string dateTime;  // "DATE/TIME"; currentDateTimeText() in the program
};

// The print page: its frame set on the surface, then the whole sheet as the
// quick view shows it, the border's arcs included, in the fonts viewReduced
// names ("no" while printing: "Verdana" 9).
void ComposePrintPage(DrawingSurface& page, bool viewReduced, PrintContext& context);

// The Print button: the settings saved (PrinterSettings.set and the drawing's
// own file), viewReduced "no" while the page is composed and printed, one
// page sent to the printer the box shows, and the drawing-number counter
// moved past the page's number (see SaveDrawingNo). The page carries the
// drawing number the output options show, and so does every later page
// printed from them: the number is not replaced by the counter's. With no printer installed
// the save dialog chooses a PDF file first. A page the printer refuses shows
// "An error has occured at PrintPage" (followed by ": " and the printer's
// reason when it gives one) and leaves the counter as it was.
PrintOutcome PrintSheet(const PrintDialogModel& dialog, QuickViewModel& view, PrintContext& context,
                        PrinterPort& printer, SaveDialogPort& saveDialog, const std::filesystem::path& homeFolder);

// The request the PDF save dialog opens with: "<drawing number>.pdf" in the home folder.
SaveDialogRequest pdfSaveRequest(const CurrentSupport& support, const std::filesystem::path& homeFolder);

}  // namespace korvath
