#include "print/quick_view.h"

#include <algorithm>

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

void QuickViewModel::press(bool secondOfDoubleClick) { pressed_ = !secondOfDoubleClick; }

bool QuickViewModel::takeClick(bool releasedOnPage) {
  const bool click = pressed_ && releasedOnPage;
  pressed_ = false;
  return click;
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

QuickViewScreenPlace fitOnScreen(const TwipsRect& page, const TwipsRect& available, double scrollBar) {
  QuickViewScreenPlace fit;
  // A bar one way takes room the other way, which may call for the second bar.
  fit.barDown = page.height > available.height;
  fit.barAcross = page.width > available.width - (fit.barDown ? scrollBar : 0);
  fit.barDown = fit.barDown || page.height > available.height - (fit.barAcross ? scrollBar : 0);

  const double width = std::min(page.width, std::max(0.0, available.width - (fit.barDown ? scrollBar : 0)));
  const double height = std::min(page.height, std::max(0.0, available.height - (fit.barAcross ? scrollBar : 0)));
  const double outerWidth = width + (fit.barDown ? scrollBar : 0);
  const double outerHeight = height + (fit.barAcross ? scrollBar : 0);
  const auto onScreen = [](double at, double size, double start, double room) {
    return std::max(start, std::min(at, start + room - size));
  };
  fit.viewport = {onScreen(page.left, outerWidth, available.left, available.width),
                  onScreen(page.top, outerHeight, available.top, available.height), width, height};
  // Where the page would have stood off the screen, the same part shows, scrolled.
  fit.scrollAcross = std::clamp(fit.viewport.left - page.left, 0.0, page.width - width);
  fit.scrollDown = std::clamp(fit.viewport.top - page.top, 0.0, page.height - height);
  return fit;
}

}  // namespace korvath
