// SOURCE_DATE_EPOCH dates what export and page write as it dates a project:
// the title block's date and time, and the PDF's creation date, which is the
// same moment, written alike, in every time zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "batch_tool.h"
#include "project_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::kEpoch;
using testing::kTool;
using testing::readFileBytes;
using testing::runProgram;
using testing::ToolRun;

class SourceDateTest : public testing::BatchToolTest {
 protected:
  ToolRun run(const std::string& zone, const std::string& command, const fs::path& file) const {
    return runProgram("env", {"TZ=" + zone, "LC_ALL=C", "SOURCE_DATE_EPOCH=" + std::string(kEpoch), kTool.string(),
                              command, "PS-36-03-A", "--out", file.string(), "--data", data_.string()},
                      scratch);
  }
  fs::path data_ = linkedCopy("DATA");
};

TEST_F(SourceDateTest, PagesAndExportsAreDatedByItInEveryTimeZone) {
  for (const std::string zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
    SCOPED_TRACE(zone);
    std::string name = zone;
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path page = out("page " + name + ".pdf");
    const ToolRun made = run(zone, "page", page);
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    const ToolRun info = runProgram("env", {"TZ=UTC", "pdfinfo", "-isodates", page.string()}, scratch);
    EXPECT_NE(info.output.find("CreationDate:    2023-11-14T22:13:20Z"), std::string::npos) << info.output;
    EXPECT_NE(readFileBytes(page).find("/CreationDate (D:20231114221320Z)"), std::string::npos);
  }
  // The title block's date and time are the moment's, in the zone's own time.
  const fs::path drawing = out("drawing.dxf");
  ASSERT_EQ(run("UTC", "export", drawing).exitCode, 0);
  EXPECT_NE(readFileBytes(drawing).find("\n11/14/23   22:13\r\n"), std::string::npos);
  ASSERT_EQ(run("Europe/Berlin", "export", drawing).exitCode, 0);
  EXPECT_NE(readFileBytes(drawing).find("\n11/14/23   23:13\r\n"), std::string::npos);
}

}  // namespace
}  // namespace korvath
