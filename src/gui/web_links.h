#pragma once
// Web and e-mail addresses handed to the desktop's default application.
// Nothing goes through a shell command line; when no application takes the
// address, the user is told so.
#include <QString>

class QSettings;

namespace korvath {

class UserInterface;

// The maker's web address: the "WebSite" value of the settings store's
// "Settings" section, or the built-in address when it is absent or empty.
QString makerWebAddress(QSettings& store);
inline constexpr const char* kDefaultMakerWebAddress = "https://www.quillmere.com";

// Opens a web address (http, https) or an e-mail address (mailto). Anything
// else is refused. Returns true when the desktop took it; otherwise shows an
// information message naming the address.
bool openWebLink(const QString& address, UserInterface& ui);

}  // namespace korvath
