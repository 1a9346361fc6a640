// Numbers in files are read and written the same in any locale: the desktop
// program adopts the user's (a German one writes a decimal comma), which
// changes what the C library's printf and strtod do.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "ground/decimal_numbers.h"
#include "ground/value_reader.h"
#include "test_support.h"

namespace korvath {
namespace {

// A German locale made for the test (only C and POSIX may be installed); restored to C after.
class CommaLocale {
 public:
  explicit CommaLocale(const testing::ScratchFolder& folder) {
    const std::string command = "localedef -i de_DE -f UTF-8 " + (folder.path() / "de_DE.UTF-8").string() +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder.path() / "de_DE.UTF-8")) return;
    setenv("LOCPATH", folder.path().c_str(), 1);
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr && std::string(std::localeconv()->decimal_point) == ",";
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(LocaleNumbers, PlainNumbersAndLeadingNumbersIgnoreTheDecimalComma) {
  testing::ScratchFolder folder;
  CommaLocale locale(folder);
  if (!locale.active()) GTEST_SKIP() << "no German locale could be made here (localedef)";
  EXPECT_EQ(plainNumber(1.5), "1.5");
  EXPECT_EQ(plainNumber(182.829), "182.829");
  EXPECT_EQ(plainNumber(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(LeadingNumber("2.5 Kg"), 2.5);
  EXPECT_EQ(LeadingNumber("+1.25E2x"), 125);
  EXPECT_EQ(LeadingNumber("2,5"), 2);
  EXPECT_EQ(floorToDecimals(58.659, 2), 58.65);
}

}  // namespace
}  // namespace korvath
