#include "print/quick_view.h"

namespace korvath {

QuickViewModel::QuickViewModel(const TwipsRect& mainFrame, std::string defaultPrinterName)
    : defaultPrinterName_(std::move(defaultPrinterName)) {
  left_ = mainFrame.left + (mainFrame.width - page_->width) / 2;
  top_ = mainFrame.top + (mainFrame.height - page_->height) / 2;
}

double QuickViewModel::pageY(double twipsFromTop) const {
  const SurfaceFrame frame = pageFrame();
  return frame.top - twipsFromTop / page_->height * (frame.top - frame.bottom);
}

void QuickViewModel::release(double pageY, double screenWidth, double screenHeight) {
  // The offsets bring the pointed part of the page that the click is about to show to the screen's middle.
  if (pageY < 530) {
    top_ = screenHeight / 2 - (reduced() ? 15000 : 7500);
    left_ = screenWidth / 2 - 6000;
  } else if (pageY > 1750) {
    top_ = screenHeight / 2 - 500;
    left_ = screenWidth / 2 - 6000;
  }
}

void QuickViewModel::click(const TwipsRect& mainFrame) {
  if (page_->width != kReducedPage.width) {
    viewReduced_ = "yes";
    page_ = &kReducedPage;
  } else {
    viewReduced_ = "no";
    page_ = &kEnlargedPage;
    left_ = mainFrame.left + (mainFrame.width - page_->width) / 2;
  }
}

}  // namespace korvath
