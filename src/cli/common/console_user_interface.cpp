#include "common/console_user_interface.h"

#include <iostream>

namespace korvath::cli {

MessageAnswer ConsoleUserInterface::showMessage(const Message& message) {
  std::cerr << program_ << ": " << message.title << ": " << userPaths(message.text) << "\n";
  ++shown_;
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

std::string ConsoleUserInterface::userPaths(std::string text) const {
  if (linked_.empty()) return text;
  for (std::size_t at = text.find(linked_); at != std::string::npos; at = text.find(linked_, at + actual_.size()))
    text.replace(at, linked_.size(), actual_);
  return text;
}

}  // namespace korvath::cli
