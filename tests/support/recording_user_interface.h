#pragma once
// A user interface for tests: remembers every message shown and answers
// questions from a queue.
#include <deque>
#include <string>
#include <vector>

#include "ground/user_interface.h"

namespace korvath {

// Remembers every message; answers questions from a queue (Yes when empty).
class RecordingUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override;

  std::vector<Message> messages;
  std::deque<MessageAnswer> answers;

  std::vector<std::string> texts() const;
  void clear() { messages.clear(); }
};

}  // namespace korvath
