/*
 * Reads the maker's web address from the settings store and opens web or e-mail addresses in the
 * desktop's default application. An address whose scheme is not http, https or mailto, or that no
 * application takes, ends in an information message instead.
 */
#include "web_links.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

#include "ground/user_interface.h"

namespace korvath {

QString makerWebAddress(QSettings& store) {
  store.beginGroup("Settings");
  QString address = store.value("WebSite").toString().trimmed();
  store.endGroup();
  // The value is trimmed first, so a value of only blanks counts as absent.
  return address.isEmpty() ? QString::fromLatin1(kDefaultMakerWebAddress) : address;
}

bool openWebLink(const QString& address, UserInterface& ui) {
  // fromUserInput gives a bare host name a scheme, so it can pass the scheme check below.
  const QUrl url = QUrl::fromUserInput(address.trimmed());
  const QString scheme = url.scheme().toLower();
  const bool allowed = url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
  if (allowed && QDesktopServices::openUrl(url)) return true;
  const QString text = allowed ? QStringLiteral("No program on this computer could open %1.").arg(address)
                               : QStringLiteral("%1 is not a web or e-mail address.").arg(address);
  ui.showMessage({text.toStdString(), "Information", MessageIcon::Information, MessageButtons::Ok});
  return false;
}

}  // namespace korvath
