#pragma once
// The user-interface port of a command-line program: every message goes to
// the error stream with the program's name in front. There is nobody to
// answer a question, so Yes/No questions are answered No.
#include <string>
#include <utility>
#include <vector>

#include "ground/user_interface.h"

namespace korvath::cli {

class ConsoleUserInterface : public UserInterface {
 public:
  explicit ConsoleUserInterface(std::string program) : program_(std::move(program)) {}
  MessageAnswer showMessage(const Message& message) override;
  // Messages name `actual` wherever the program's paths hold `linked`: the
  // user's DATA folder reached through a link in a temporary folder, the
  // output folder for a run's hidden working folder in it.
  void namePathsAs(std::string linked, std::string actual) { names_.emplace_back(std::move(linked), std::move(actual)); }
  // A text with the user's folder named in place of the link.
  std::string userPaths(std::string text) const;

  // Messages shown so far.
  int shown() const noexcept { return shown_; }

 private:
  std::string program_;
  int shown_ = 0;
  std::vector<std::pair<std::string, std::string>> names_;
};

}  // namespace korvath::cli
