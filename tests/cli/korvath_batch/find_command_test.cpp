// korvath-batch find: the matches one a line or as JSON, exit 1 when nothing
// matches, and the command line's faults.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "batch_tool.h"

namespace korvath {
namespace {

using testing::BatchToolTest;
using testing::linesOf;
using testing::runTool;
using testing::ToolRun;

using KorvathBatchFind = BatchToolTest;

// The query words come as separate arguments and are searched together; with --limit 4 only the
// first four of 36 matches print, each as the drawing number, two spaces, then its title.
TEST_F(KorvathBatchFind, PrintsTheBestMatchesOneALine) {
  const ToolRun run = runTool({"find", "goal", "post", "1500", "--limit", "4"}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(linesOf(run.output), (std::vector<std::string>{"PS-36-02-A  GOAL POST", "PS-36-02-B  GOAL POST",
                                                           "PS-36-02-C  GOAL POST", "PS-36-03-A  GOAL POST"}));
  // How many more there are is said on the error stream, out of the way of scripts.
  EXPECT_EQ(run.errors, "4 of 36 matches shown; --limit 0 lists all\n");

  // With --limit 0 every match prints (three for "36-03"), and since none is left out the error
  // stream stays empty.
  const ToolRun all = runTool({"find", "36-03", "--limit", "0"}, scratch);
  EXPECT_EQ(all.exitCode, 0) << all.errors;
  EXPECT_EQ(linesOf(all.output).size(), 3u);
  EXPECT_EQ(all.errors, "");
}

// The query is one argument holding a double quote, and it comes back unchanged in the JSON's
// "query"; without --units the tree searched is Metric.
TEST_F(KorvathBatchFind, JsonForScriptsAndExitOneWhenNothingMatches) {
  const ToolRun run = runTool({"find", "guide 8\"", "--json", "--limit", "0"}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.output), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.output;
  const QJsonObject found = document.object();
  EXPECT_EQ(found["query"].toString(), "guide 8\"");
  EXPECT_EQ(found["units"].toString(), "Metric");
  const QJsonArray matches = found["matches"].toArray();
  ASSERT_FALSE(matches.isEmpty());
  // Total equals the array's size here only because --limit 0 leaves no match out.
  EXPECT_EQ(found["total"].toInt(), matches.size());
  EXPECT_EQ(matches[0].toObject()["drawingNumber"].toString(), "PS-01-05-A");
  EXPECT_EQ(matches[0].toObject()["title"].toString(), "GUIDE - 8\" NB");

  // A search that finds nothing still prints a whole JSON object, with total 0 and an empty match
  // list, but exits 1 so scripts can test for it.
  const ToolRun none = runTool({"find", "goal", "post", "xyzzy", "--json"}, scratch);
  EXPECT_EQ(none.exitCode, 1);
  const QJsonObject empty = QJsonDocument::fromJson(QByteArray::fromStdString(none.output)).object();
  // The default -1 makes a missing "total" fail the check instead of reading as 0.
  EXPECT_EQ(empty["total"].toInt(-1), 0);
  EXPECT_TRUE(empty["matches"].toArray().isEmpty());
  // Without --json an empty search prints nothing at all, exit 1 being its only answer.
  const ToolRun plain = runTool({"find", "xyzzy"}, scratch);
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_EQ(plain.output, "");
}

// The query matches only when the Inches tree is searched; the same words against the default
// Metric tree find nothing and exit 1.
TEST_F(KorvathBatchFind, RatingsAreThoseOfTheUnitsTree) {
  const ToolRun inches = runTool({"find", "goal post 59in", "--units", "Inches", "--limit", "1"}, scratch);
  EXPECT_EQ(inches.exitCode, 0) << inches.errors;
  EXPECT_EQ(inches.output, "PS-36-02-A  GOAL POST\n");
  EXPECT_EQ(runTool({"find", "goal post 59in"}, scratch).exitCode, 1);
}

// Faults of the command line exit 2 and a folder that is not a DATA tree exits 5; in every case
// nothing goes to the output.
TEST_F(KorvathBatchFind, CommandLineFaults) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"find"}, 2, "expected the words to search for"},
      {{"find", "goal", "--limit", "some"}, 2, "--limit takes a whole number, 0 for all"},
      {{"find", "goal", "--limit", "-1"}, 2, "--limit takes a whole number, 0 for all"},
      {{"find", "goal", "--units", "Millimetres"}, 2, "--units takes Metric or Inches"},
      // Section names are not searched: find takes no --steel.
      {{"find", "goal", "--steel", "US"}, 2, "Unknown option 'steel'"},
      {{"find", "goal", "--data", "."}, 5, "not a readable DATA tree"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.arguments, scratch);
    // The last argument is printed on failure to tell the cases apart.
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back();
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.arguments.back();
  }
}

}  // namespace
}  // namespace korvath
