/*
 * Writes each message to the error stream, with link paths swapped for the user's folders, and
 * counts it.
 */
#include "common/console_user_interface.h"

#include <iostream>

namespace korvath::cli {

MessageAnswer ConsoleUserInterface::showMessage(const Message& message) {
  std::cerr << program_ << ": " << message.title << ": " << userPaths(message.text) << "\n";
  ++shown_;
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

std::string ConsoleUserInterface::userPaths(std::string text) const {
  for (const auto& [linked, actual] : names_) {
    if (linked.empty()) continue;
    // The search resumes past the inserted text, so an actual that contains linked is not replaced
    // again.
    for (std::size_t at = text.find(linked); at != std::string::npos; at = text.find(linked, at + actual.size()))
      text.replace(at, linked.size(), actual);
  }
  return text;
}

}  // namespace korvath::cli
