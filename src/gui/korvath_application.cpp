#include "korvath_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>

#include "main_frame.h"
#include "splash_window.h"

namespace korvath {
namespace {

constexpr qint64 kProgressMilliseconds = 40;

}  // namespace

KorvathApplication::KorvathApplication(ProgramPlaces places, UserInterface& ui, std::unique_ptr<QSettings> store)
    : places_(std::move(places)), session_(ui), store_(std::move(store)) {}

KorvathApplication::~KorvathApplication() {
  frame_.reset();
  delete splash_.data();
}

SplashWindow* KorvathApplication::splash() const { return splash_.data(); }

void KorvathApplication::showSplash() {
  QDir::setCurrent(QString::fromStdString(places_.programFolder.string()));
  // The splash shows before the per-user copy, which may take a while on a first start.
  splash_ = new SplashWindow(QString::fromStdString(FindVersionNumber().versionText));
  splash_->setAttribute(Qt::WA_DeleteOnClose);
  splash_->showStatus("Starting");
  splash_->show();
  emit splashShown(splash_);
  QCoreApplication::processEvents();
  // One thread, as everywhere: the window answers between files. Painting
  // every file would cost more than copying it, so the count shows every
  // few hundredths of a second, and at the last file.
  QElapsedTimer sinceShown;
  sinceShown.start();
  folders_ = StartProgramFolders(session_, places_, [this, &sinceShown](std::size_t copied, std::size_t total) {
    if (splash_ && (copied == 1 || copied == total || sinceShown.elapsed() >= kProgressMilliseconds)) {
      splash_->showStatus(SplashWindow::copyStatus(copied, total));
      sinceShown.restart();
    }
    QCoreApplication::processEvents();
  });
  if (splash_) splash_->showStatus("Opening the catalogue");
}

bool KorvathApplication::loadFrame() {
  if (folders_.baseFolder.empty()) showSplash();
  frame_ = std::make_unique<MainFrame>(session_, folders_.versionText, std::move(store_));
  connect(frame_.get(), &MainFrame::exitRequested, this, &KorvathApplication::finished);
  if (!places_.environment.home.empty()) frame_->setHomeFolder(places_.environment.home);
  const bool carryOn = frame_->load(splash_);
  QDir::setCurrent(QString::fromStdString(places_.programFolder.string()));
  if (!carryOn) return false;
  frame_->openFirstWindow();
  return true;
}

}  // namespace korvath
