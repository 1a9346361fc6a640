#include "korvath_application.h"

#include <QDir>
#include <QSettings>

#include "main_frame.h"
#include "splash_window.h"

namespace korvath {

KorvathApplication::KorvathApplication(Places places, UserInterface& ui, std::unique_ptr<QSettings> store)
    : places_(std::move(places)), session_(ui), store_(std::move(store)) {}

KorvathApplication::~KorvathApplication() {
  frame_.reset();
  delete splash_.data();
}

SplashWindow* KorvathApplication::splash() const { return splash_.data(); }

void KorvathApplication::ShowSplash() {
  QDir::setCurrent(QString::fromStdString(places_.programFolder.string()));
  const VersionNumber version = FindVersionNumber();
  folders_ = SetUpProgramFolders(places_.programFolder, places_.environment, version, places_.developmentFolder,
                                 session_.ui);
  session_.support.baseFolder = folders_.baseFolder;
  splash_ = new SplashWindow(QString::fromStdString(folders_.versionText));
  splash_->setAttribute(Qt::WA_DeleteOnClose);
  splash_->show();
}

bool KorvathApplication::LoadFrame() {
  if (folders_.baseFolder.empty()) ShowSplash();
  frame_ = std::make_unique<MainFrame>(session_, folders_.versionText, std::move(store_));
  connect(frame_.get(), &MainFrame::exitRequested, this, &KorvathApplication::finished);
  const bool carryOn = frame_->Load(splash_);
  QDir::setCurrent(QString::fromStdString(places_.programFolder.string()));
  if (!carryOn) return false;
  frame_->OpenFirstWindow();
  return true;
}

}  // namespace korvath
