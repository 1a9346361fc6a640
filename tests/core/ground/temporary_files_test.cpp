// Files put in place whole, PDFs checked for their end, and a program's
// temporaries removed when it is interrupted.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "ground/pdf_check.h"
#include "ground/temporary_files.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::entriesIn;
using testing::ScratchFolder;

TEST(TemporaryFile, IsHiddenBesideItsTargetAndGoesUnlessPutInPlace) {
  ScratchFolder scratch;
  const fs::path target = scratch.path() / "page.pdf";
  {
    TemporaryFile abandoned(target);
    ASSERT_FALSE(abandoned.path().empty()) << abandoned.error().message();
    EXPECT_EQ(abandoned.path().parent_path(), scratch.path());
    EXPECT_EQ(abandoned.path().filename().string().rfind(".page.pdf.", 0), 0u) << abandoned.path();
    EXPECT_EQ(::write(abandoned.descriptor(), "cut", 3), 3);
  }
  EXPECT_EQ(entriesIn(scratch.path()), 0u);

  TemporaryFile whole(target);
  ASSERT_EQ(::write(whole.descriptor(), "whole", 5), 5);
  EXPECT_FALSE(whole.putInPlace());
  EXPECT_EQ(testing::readFileBytes(target), "whole");
  EXPECT_EQ(entriesIn(scratch.path()), 1u);
  // A new file is an ordinary one, not the temporary's private mode.
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0044, 0044u);

  TemporaryFile nowhere(scratch.path() / "missing" / "page.pdf");
  EXPECT_TRUE(nowhere.path().empty());
  EXPECT_EQ(nowhere.error(), std::errc::no_such_file_or_directory);
}

// A program interrupted while it writes: its temporary file, scratch folder
// and half-finished work go, what was finished stays, and it exits 128 + the signal.
TEST(InterruptCleanup, RemovesTheTemporariesAndExitsWithTheSignal) {
  for (int signal : {SIGINT, SIGTERM}) {
    ScratchFolder scratch;
    const fs::path scratchFolder = scratch.path() / "scratch-copy";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Started with SIGINT at its default, as from a terminal.
      ::signal(SIGINT, SIG_DFL);
      InterruptCleanup cleanup("interrupted-test");
      fs::create_directories(scratchFolder / "DATA");
      removeOnInterrupt(scratchFolder);
      // A pair whole only together: one finished, the other not yet.
      removeOnInterrupt(scratch.path() / "half.dxf");
      removeOnInterrupt(scratch.path() / "half.pdf");
      std::ofstream(scratch.path() / "half.dxf").put('x');
      removeOnInterrupt(scratch.path() / "pair.dxf");
      removeOnInterrupt(scratch.path() / "pair.pdf");
      std::ofstream(scratch.path() / "pair.dxf").put('x');
      std::ofstream(scratch.path() / "pair.pdf").put('x');
      keepOnInterrupt({scratch.path() / "pair.dxf", scratch.path() / "pair.pdf"});
      TemporaryFile done(scratch.path() / "done.txt");
      if (done.putInPlace()) ::_exit(1);
      TemporaryFile unfinished(scratch.path() / "unfinished.txt");
      // A worker that may still write into the scratch folder is ended first.
      const pid_t worker = ::fork();
      if (worker == 0)
        for (;;) ::pause();
      endOnInterrupt(worker);
      std::ofstream(scratch.path() / "worker") << worker;
      std::ofstream(scratch.path() / "ready").put('x');
      for (;;) ::pause();
    }
    for (int i = 0; i < 500 && !fs::exists(scratch.path() / "ready"); ++i) ::usleep(10'000);
    ASSERT_TRUE(fs::exists(scratch.path() / "ready"));
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch.path())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"done.txt", "pair.dxf", "pair.pdf", "ready", "worker"})) << signal;
    pid_t worker = 0;
    std::ifstream(scratch.path() / "worker") >> worker;
    ASSERT_GT(worker, 0);
    EXPECT_TRUE(::kill(worker, 0) != 0 && errno == ESRCH) << "worker " << worker << " still there";
    if (::kill(worker, 0) == 0) ::kill(worker, SIGKILL);  // its signals are held, as its parent's were
  }
}

// A drawing's two files move into place together: both, or when one cannot,
// neither of the targets holds a new file.
TEST(RenameTogether, MovesEveryFileOrLeavesNoneInPlace) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  std::ofstream(folder / ".a.new") << "a";
  std::ofstream(folder / ".b.new") << "b";
  EXPECT_FALSE(renameTogether({{folder / ".a.new", folder / "a"}, {folder / ".b.new", folder / "b"}}));
  EXPECT_EQ(testing::readFileBytes(folder / "a"), "a");
  EXPECT_EQ(testing::readFileBytes(folder / "b"), "b");

  std::ofstream(folder / ".c.new") << "c";
  const std::error_code error =
      renameTogether({{folder / ".c.new", folder / "c"}, {folder / ".missing.new", folder / "d"}});
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(fs::exists(folder / "c"));
  EXPECT_FALSE(fs::exists(folder / "d"));
  EXPECT_EQ(entriesIn(folder), 2u);
}

TEST(IncompletePdf, NeedsItsStartTrailerAndEnd) {
  const std::string whole =
      "%PDF-1.4\n1 0 obj\n<< >>\nendobj\nxref\n0 1\ntrailer\n<<\n/Size 1\n>>\nstartxref\n20 \n%%EOF\n";
  const struct {
    std::string bytes;
    std::optional<std::string> problem;
  } cases[] = {
      {whole, std::nullopt},
      {whole.substr(0, whole.size() - 1), std::nullopt},  // no line end after %%EOF
      {whole + "\r\n\r\n", std::nullopt},
      {"", "it is empty"},
      {"<html>" + whole.substr(5), "it does not start as a PDF"},
      {whole.substr(0, whole.find("trailer")), "it ends before its trailer and %%EOF"},
      {whole.substr(0, whole.find("%%EOF")), "it ends before its trailer and %%EOF"},
      {whole + "garbage after the end", "it ends before its trailer and %%EOF"},
      {"%PDF-1.4\n" + std::string(4000, 'x') + "\n%%EOF\n", "it ends before its trailer and %%EOF"},
  };
  ScratchFolder scratch;
  int n = 0;
  for (const auto& c : cases) {
    const fs::path file = scratch.write("case" + std::to_string(++n) + ".pdf", c.bytes);
    EXPECT_EQ(incompletePdf(file), c.problem) << n;
  }
  EXPECT_EQ(incompletePdf(scratch.path() / "missing.pdf"), "it cannot be read back");
}

// A combined project PDF grows past any input file's size limit: its check
// reads only its start and end (a sparse file here, taking no room).
TEST(IncompletePdf, ChecksAFileOfAnySize) {
  ScratchFolder scratch;
  const fs::path file = scratch.write("project.pdf", "%PDF-1.4\n");
  fs::resize_file(file, std::uintmax_t{1} << 30);
  std::ofstream(file, std::ios::binary | std::ios::app) << "\ntrailer\n<< >>\nstartxref\n9\n%%EOF\n";
  EXPECT_EQ(incompletePdf(file), std::nullopt);
}

}  // namespace
}  // namespace korvath
