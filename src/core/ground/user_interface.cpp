/*
 * Reports a file error as one fixed message, and counts messages without showing them.
 */
#include "ground/user_interface.h"

namespace korvath {

void reportError(UserInterface& ui, std::string_view operation, std::string_view detail) {
  std::string text = "An error has occured at ";
  text += operation;
  // The detail is appended directly, with no separator.
  text += detail;
  ui.showMessage({text, "Error", MessageIcon::Exclamation, MessageButtons::Ok});
}

MessageAnswer MessageCounter::showMessage(const Message& message) {
  ++count_;
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace korvath
