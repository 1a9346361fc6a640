#include "korvath_application.h"

#include <QDir>
#include <QSettings>

#include "main_frame.h"
#include "splash_window.h"

namespace korvath {

KorvathApplication::KorvathApplication(ProgramPlaces places, UserInterface& ui, std::unique_ptr<QSettings> store)
    : places_(std::move(places)), session_(ui), store_(std::move(store)) {}

KorvathApplication::~KorvathApplication() {
  frame_.reset();
  delete splash_.data();
}

SplashWindow* KorvathApplication::splash() const { return splash_.data(); }

void KorvathApplication::showSplash() {
  QDir::setCurrent(QString::fromStdString(places_.programFolder.string()));
  folders_ = StartProgramFolders(session_, places_);
  splash_ = new SplashWindow(QString::fromStdString(folders_.versionText));
  splash_->setAttribute(Qt::WA_DeleteOnClose);
  splash_->show();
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
