/*
 * Maps the core's Message onto a modal QMessageBox, centred over parent_ when one is set, and maps
 * the button pressed back to a MessageAnswer.
 */
#include "qt_user_interface.h"

#include <QMessageBox>

namespace korvath {
namespace {

// MessageIcon::None falls through to NoIcon.
QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtUserInterface::showMessage(const Message& message) {
  QMessageBox box(iconOf(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                  QMessageBox::NoButton, parent_);
  if (message.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int answer = box.exec();
  // An Ok box always answers Ok. A Yes/No box answers No only for the No button, and any other
  // result counts as Yes.
  if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return answer == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Yes;
}

}  // namespace korvath
