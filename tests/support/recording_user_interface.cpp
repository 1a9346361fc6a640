/*
 * Records each message before answering it, so texts() lists them in the order shown; Ok-only
 * messages always answer Ok and never take an answer from the queue.
 */
#include "recording_user_interface.h"

namespace korvath {

MessageAnswer RecordingUserInterface::showMessage(const Message& message) {
  messages.push_back(message);
  if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers.empty()) return MessageAnswer::Yes;
  MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> RecordingUserInterface::texts() const {
  std::vector<std::string> result;
  for (const Message& message : messages) result.push_back(message.text);
  return result;
}

}  // namespace korvath
