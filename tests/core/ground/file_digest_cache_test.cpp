// Files' digests remembered by their status: read once, read again after any
// write, even one that puts the size and modification time back.
#include "ground/file_digest_cache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <thread>

#include "ground/content_digest.h"
#include "ground/file_digest.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

TEST(FileDigestCache, RemembersAFileUntilItIsWrittenAgain) {
  ScratchFolder folder;
  const std::filesystem::path file = folder.write("001-00041.pdf", "page one");
  EXPECT_EQ(fileDigestHex(file), contentDigestHex("page one"));
  EXPECT_EQ(fileDigestHex(folder.path() / "missing.pdf"), std::nullopt);

  FileDigestCache first;
  EXPECT_EQ(first.digestOf(file), contentDigestHex("page one"));
  FileDigestCache second(first.text());
  EXPECT_EQ(second.digestOf(file), contentDigestHex("page one"));

  // The same size and modification time put back: the change time still tells.
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  folder.write("001-00041.pdf", "page 0ne");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  FileDigestCache third(second.text());
  EXPECT_EQ(third.digestOf(file), contentDigestHex("page 0ne"));

  // A file just put in place, its bytes digested before: remembered as it is now.
  FileDigestCache placed;
  const std::filesystem::path other = folder.write("002-00042.pdf", "page two");
  placed.remember(other, contentDigestHex("page two"));
  EXPECT_NE(placed.text().find(contentDigestHex("page two") + "\t" + other.string()), std::string::npos);

  std::filesystem::remove(file);
  EXPECT_EQ(FileDigestCache(third.text()).digestOf(file), std::nullopt);
  // A text that is not a cache's remembers nothing.
  EXPECT_EQ(FileDigestCache("garbage\n").text(), FileDigestCache().text());
}

}  // namespace
}  // namespace korvath
