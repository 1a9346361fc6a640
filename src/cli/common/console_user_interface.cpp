#include "common/console_user_interface.h"

#include <iostream>

namespace korvath::cli {

MessageAnswer ConsoleUserInterface::showMessage(const Message& message) {
  std::cerr << program_ << ": " << message.title << ": " << message.text << "\n";
  ++shown_;
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace korvath::cli
