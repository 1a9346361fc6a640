#pragma once
// One QApplication for a whole GUI test program, on the offscreen platform
// unless the caller chose another, with a private runtime folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

namespace korvath::testing {

class QtEnvironment : public ::testing::Environment {
 public:
  // screens: an offscreen screen description (JSON) used on the offscreen
  // platform; empty keeps Qt's default screen.
  explicit QtEnvironment(std::string programName, std::string screens = {});

  void SetUp() override;
  void TearDown() override;

 private:
  std::string programName_;
  std::string screens_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> application_;
  std::filesystem::path runtime_;
};

}  // namespace korvath::testing
