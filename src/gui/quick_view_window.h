#pragma once
// frmView, "Quick View": the current standard as a finished portrait page in
// black on white. The page keeps its physical size on any screen (its twips
// are mapped through the screen's logical resolution); a page larger than the
// screen shows in a scroll area below the menus. A click toggles the reduced
// and the double-size page; the release before it moves the window.
// Menus "Print" (the print dialog) and "Close". QuickViewModel holds the behaviour.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "app/session.h"
#include "print/printing.h"
#include "print/quick_view.h"

class QAction;
class QScrollArea;

namespace korvath {

class PrintDialog;

class QuickViewWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens over the main frame with the reduced page drawn; the printer
  // component gives the default printer's name.
  QuickViewWindow(Session& session, PrinterPort& printer, SaveDialogPort& saveDialog, QWidget* mainFrame);
  ~QuickViewWindow() override;

  QuickViewModel& model() { return model_; }
  // The page area: what the user clicks, drawn from pageImage(), in a scroll area.
  QWidget* page() const { return page_; }
  const QImage& pageImage() const { return image_; }
  QAction* printAction() const { return printAction_; }
  QAction* closeAction() const { return closeAction_; }

  // Menu "Print": the print dialog over the main frame.
  PrintDialog* showPrintDialog();
  PrintDialog* printDialog() const;

  // A press on the page released at `at` (page pixels): the release moves the
  // window, then the click toggles the size and draws the page again.
  void pageReleased(QPoint at);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  double dpiX() const;
  double dpiY() const;
  TwipsRect mainFrameTwips() const;
  void applyPage();
  // The window on the screen for the page's place: whole, or scrolled where it is too large.
  void placeOnScreen(const TwipsRect& place);
  void drawPage();

  Session& session_;
  PrinterPort& printer_;
  SaveDialogPort& saveDialog_;
  QPointer<QWidget> mainFrame_;
  QuickViewModel model_;
  QWidget* page_ = nullptr;
  QScrollArea* scrollArea_ = nullptr;
  QImage image_;
  QAction* printAction_ = nullptr;
  QAction* closeAction_ = nullptr;
  QPointer<PrintDialog> printDialog_;
};

}  // namespace korvath
