// The files of report and project are the same in every locale: under a
// comma-decimal locale (German, French with its narrow no-break space
// between thousands) the lists, masses, register, drawings, pages and
// workbook are byte for byte those of the C locale, and a run under one
// locale reads the register another wrote. The locales are compiled into a
// folder of the test's own with localedef (the machine may have only C).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "project_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::filesIn;
using testing::kEpoch;
using testing::kTool;
using testing::runProgram;
using testing::ToolRun;

class LocaleOutputsTest : public testing::ProjectToolTest {
 protected:
  void SetUp() override {
    ProjectToolTest::SetUp();
    fs::create_directories(locales());
    for (const char* name : {"de_DE", "fr_FR"}) {
      const ToolRun made = runProgram(
          "localedef", {"-i", name, "-f", "UTF-8", (locales() / (std::string(name) + ".UTF-8")).string()}, scratch);
      if (made.exitCode != 0 && made.exitCode != 1)  // 1: made, with warnings
        GTEST_SKIP() << "localedef cannot make " << name << ": " << made.errors;
    }
  }
  fs::path locales() const { return scratch.path() / "locales"; }

  // report and project of the sample report into <name>-lists and <name>-project, on a tree of its own,
  // with the locale settings given (as NAME=VALUE).
  void runBoth(const std::string& name, const std::vector<std::string>& settings) const {
    const fs::path data = linkedCopy(name + "-data");
    const fs::path report = data / "GENSETS" / "Sample Report.csv";
    for (const std::string& command : {"report", "project"}) {
      std::vector<std::string> words = {"-u", "LANG", "-u", "LANGUAGE", "-u", "LC_ALL", "-u", "LC_NUMERIC",
                                        "LOCPATH=" + locales().string(), "SOURCE_DATE_EPOCH=" + std::string(kEpoch)};
      words.insert(words.end(), settings.begin(), settings.end());
      words.insert(words.end(), {kTool.string(), command, report.string(), "--out",
                                 out(name + (command == std::string("report") ? "-lists" : "-project")).string(),
                                 "--data", data.string()});
      if (command == std::string("project")) words.insert(words.end(), {"--jobs", "2"});
      const ToolRun run = runProgram("env", words, scratch);
      ASSERT_EQ(run.exitCode, 0) << name << " " << command << ": " << run.errors;
    }
  }
};

// Every file byte for byte, the drawings' dates included: the locales differ
// in everything but their dates' format (LC_TIME), which the title blocks keep
// as the system writes them.
TEST_F(LocaleOutputsTest, ReportAndProjectWriteTheSameBytesInEveryLocale) {
  runBoth("C", {"LC_ALL=C"});
  const std::map<std::string, std::string> lists = filesIn(out("C-lists"));
  const std::map<std::string, std::string> project = filesIn(out("C-project"));
  ASSERT_EQ(lists.size(), 4u);
  ASSERT_GT(project.size(), 80u);  // 41 drawings with two files each, the lists, register, workbook, project.pdf
  for (const std::string locale : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    runBoth(locale, {"LANG=" + locale, "LC_TIME=C"});
    EXPECT_TRUE(filesIn(out(locale + "-lists")) == lists);
    const std::map<std::string, std::string> other = filesIn(out(locale + "-project"));
    ASSERT_EQ(other.size(), project.size());
    for (const auto& [file, bytes] : project) EXPECT_TRUE(other.at(file) == bytes) << file << " differs";
  }
  // The material list's lengths and masses as numbers with points, which the C locale wrote.
  EXPECT_NE(lists.at("ReportMassList.csv").find("\"12.85\",\"MTRS\",\"46\",\"591.1\""), std::string::npos);
}

// With every category of the locale, dates too: the texts and the drawings
// are those of the C locale but for the title blocks' date and time; and a
// run under German reads the register the C locale wrote, changing nothing.
TEST_F(LocaleOutputsTest, AllOfALocaleChangesOnlyTheDrawingsDates) {
  runBoth("C", {"LC_ALL=C"});
  runBoth("fr", {"LC_ALL=fr_FR.UTF-8"});
  const std::regex dateAndTime(R"(\n[0-9]{2}[./][0-9]{2}[./][0-9]{2,4} +[0-9]{2}:[0-9]{2}\r?\n)");
  // The register keeps each file's SHA-256, which the drawings' dates change too.
  const std::regex digest("[0-9a-f]{64}");
  const auto masked = [&](const std::string& bytes) {
    return std::regex_replace(std::regex_replace(bytes, dateAndTime, "\nDATE\n"), digest, "SHA-256");
  };
  EXPECT_TRUE(filesIn(out("fr-lists")) == filesIn(out("C-lists")));
  const std::map<std::string, std::string> c = filesIn(out("C-project")), fr = filesIn(out("fr-project"));
  std::size_t compared = 0;
  for (const auto& [file, bytes] : c) {
    if (file.ends_with(".pdf")) continue;  // pages draw the date as glyphs; their numbers are compared above
    EXPECT_TRUE(masked(fr.at(file)) == masked(bytes)) << file << " differs";
    ++compared;
  }
  EXPECT_GT(compared, 45u);

  const ToolRun again = runProgram(
      "env", {"LOCPATH=" + locales().string(), "LC_ALL=de_DE.UTF-8", "SOURCE_DATE_EPOCH=" + std::string(kEpoch),
              kTool.string(), "project", (scratch.path() / "C-data" / "GENSETS" / "Sample Report.csv").string(),
              "--out", out("C-project").string(), "--data", (scratch.path() / "C-data").string()},
      scratch);
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.errors.find("0 new, 0 revised, 41 unchanged, 0 withdrawn"), std::string::npos) << again.errors;
  const std::map<std::string, std::string> after = filesIn(out("C-project"));
  for (const auto& [file, bytes] : c)  // the drawings, not project.pdf, whose cover gives their status
    if (file.ends_with(".dxf") || (file.ends_with(".pdf") && file != "project.pdf")) EXPECT_TRUE(after.at(file) == bytes) << file << " rewritten";
}

}  // namespace
}  // namespace korvath
