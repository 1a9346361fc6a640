// A drawing's files in the project folder: their names, their way into
// superseded/ and back, and renames that swap names between drawings.
#include "project/issued_files.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

RegisterLine issued(std::size_t item, std::string number, std::string revision = "A") {
  RegisterLine line;
  line.item = item;
  line.drawingNumber = std::move(number);
  line.revision = std::move(revision);
  return line;
}

TEST(IssuedFiles, NamesCarryTheItemAndAPlainDrawingNumber) {
  const struct {
    std::size_t item;
    const char* number;
    const char* stem;
  } cases[] = {{1, "00041", "001-00041"},
               {1234, "PS-01-03-A", "1234-PS-01-03-A"},
               {7, "../x y", "007-_.._x_y"},
               {7, "", "007-_"},
               {7, ".hidden", "007-_.hidden"}};
  for (const auto& c : cases) EXPECT_EQ(issuedFileStem(c.item, c.number), c.stem) << c.number;
  EXPECT_EQ(supersededFile("p", issued(2, "00042", "AB"), ".pdf"), fs::path("p/superseded/002-00042-REV-AB.pdf"));
}

TEST(IssuedFiles, SupersededFilesGoAsideAndComeBack) {
  ScratchFolder folder;
  const RegisterLine line = issued(3, "00043", "B");
  folder.write("003-00043.dxf", "dxf B");
  folder.write("003-00043.pdf", "pdf B");
  EXPECT_TRUE(issuedFilesPresent(folder.path(), line));
  ASSERT_FALSE(moveToSuperseded(folder.path(), line));
  EXPECT_FALSE(issuedFilesPresent(folder.path(), line));
  EXPECT_EQ(folder.read("superseded/003-00043-REV-B.dxf"), "dxf B");
  EXPECT_EQ(folder.read("superseded/003-00043-REV-B.pdf"), "pdf B");

  // A failed re-issue takes them back, under its current item.
  ASSERT_FALSE(restoreFromSuperseded(folder.path(), line, issued(4, "00043", "B")));
  EXPECT_EQ(folder.read("004-00043.dxf"), "dxf B");
  EXPECT_FALSE(fs::exists(folder.path() / "superseded" / "003-00043-REV-B.pdf"));

  // A drawing with one file left: the other is passed over.
  const RegisterLine half = issued(4, "00043", "B");
  fs::remove(folder.path() / "004-00043.pdf");
  EXPECT_FALSE(issuedFilesPresent(folder.path(), half));
  EXPECT_FALSE(moveToSuperseded(folder.path(), half));
  EXPECT_EQ(folder.read("superseded/004-00043-REV-B.dxf"), "dxf B");
}

// A run stopped after its re-issue's files were in place leaves the issued
// revision in superseded/; the next run's move must not replace it.
TEST(IssuedFiles, ASupersededRevisionIsNeverReplaced) {
  ScratchFolder folder;
  const RegisterLine line = issued(3, "00043", "A");
  folder.write("superseded/003-00043-REV-A.dxf", "dxf A as issued");
  folder.write("003-00043.dxf", "dxf of a stopped run");
  ASSERT_FALSE(moveToSuperseded(folder.path(), line));
  EXPECT_EQ(folder.read("superseded/003-00043-REV-A.dxf"), "dxf A as issued");
  EXPECT_EQ(folder.read("superseded/003-00043-REV-A~2.dxf"), "dxf of a stopped run");
  // A failed re-issue takes back what it moved aside, not the issued revision.
  ASSERT_FALSE(restoreFromSuperseded(folder.path(), line, line));
  EXPECT_EQ(folder.read("003-00043.dxf"), "dxf of a stopped run");
  EXPECT_EQ(folder.read("superseded/003-00043-REV-A.dxf"), "dxf A as issued");
}

TEST(IssuedFiles, RenamesCanSwapNamesBetweenDrawings) {
  // With support numbers two drawings can share a number: item 1 becomes 2 and 2 becomes 1.
  ScratchFolder folder;
  for (const char* stem : {"001-PS-01-03-A", "002-PS-01-03-A"})
    for (const char* extension : {".dxf", ".pdf"}) folder.write(std::string(stem) + extension, stem);
  const std::vector<IssuedFilesMove> moves = {{issued(1, "PS-01-03-A"), issued(2, "PS-01-03-A")},
                                              {issued(2, "PS-01-03-A"), issued(1, "PS-01-03-A")}};
  ASSERT_FALSE(moveIssuedFiles(folder.path(), moves));
  EXPECT_EQ(folder.read("001-PS-01-03-A.dxf"), "002-PS-01-03-A");
  EXPECT_EQ(folder.read("002-PS-01-03-A.pdf"), "001-PS-01-03-A");
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 4u);  // no temporary name left behind
}

}  // namespace
}  // namespace korvath
