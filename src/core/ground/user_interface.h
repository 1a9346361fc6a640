#pragma once
// The port through which the core talks to the person at the screen. The Qt
// layer implements it with real message boxes; tests use a recording one.
#include <string>
#include <string_view>

namespace korvath {

enum class MessageIcon { None, Exclamation, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;

  bool operator==(const Message&) const = default;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a modal message and returns the button the user pressed.
  virtual MessageAnswer showMessage(const Message& message) = 0;
};

// Shows nothing and counts what would have been shown, for a second reading
// of files whose faults the first has already reported; questions get No.
class MessageCounter : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override;
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// "An error has occured at <operation><detail>", titled "Error", exclamation, OK:
// the one form every file operation uses to report a failure.
void reportError(UserInterface& ui, std::string_view operation, std::string_view detail = {});


}  // namespace korvath
