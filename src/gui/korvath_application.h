#pragma once
// The desktop program from launch to its first support window: base folder,
// version and per-user data copy, the splash window, the main frame's load
// step, and the first support window on the drawing of active.set.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "app/startup.h"
#include "app/session.h"

class QSettings;

namespace korvath {

class MainFrame;
class SplashWindow;

class KorvathApplication : public QObject {
  Q_OBJECT

 public:
  // ui shows every message of the run; the store keeps the frame's placement.
  KorvathApplication(ProgramPlaces places, UserInterface& ui, std::unique_ptr<QSettings> store);
  ~KorvathApplication() override;

  // The splash window's load: the splash, then folders, version and the
  // per-user copy, whose progress the splash shows.
  void showSplash();
  // The frame's load step and the first support window. Returns false when
  // the program must end (Configs.set missing).
  bool loadFrame();

  Session& session() { return session_; }
  MainFrame* frame() const { return frame_.get(); }
  SplashWindow* splash() const;
  const ProgramFolders& folders() const { return folders_; }

 signals:
  // Exit was chosen, or the frame was closed: the run ends now.
  void finished();
  // The splash is on the screen; the start goes on behind it.
  void splashShown(SplashWindow* splash);

 private:
  ProgramPlaces places_;
  Session session_;
  std::unique_ptr<QSettings> store_;
  ProgramFolders folders_;
  QPointer<SplashWindow> splash_;
  std::unique_ptr<MainFrame> frame_;
};

}  // namespace korvath
