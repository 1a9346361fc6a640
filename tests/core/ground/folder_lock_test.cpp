// The folder lock: one holder at a time, named in the file; a lock of a
// process gone is taken over, one of another host only broken when asked.
#include "ground/folder_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

TEST(FolderLock, OneHolderAtATimeNamedInTheFile) {
  ScratchFolder folder;
  const fs::path file = folder.path() / ".lock";
  {
    FolderLock first(file, false);
    ASSERT_TRUE(first.held()) << first.problem();
    EXPECT_EQ(first.outcome(), LockOutcome::Taken);
    const std::optional<LockHolder> named = lockHolderOf(folder.read(".lock"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->pid, ::getpid());
    EXPECT_TRUE(holderRuns(*named));

    // A second open of the file, as another process makes: refused, with the holder.
    FolderLock second(file, true);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.outcome(), LockOutcome::Held);
    ASSERT_TRUE(second.holder());
    EXPECT_EQ(second.holder()->pid, ::getpid());
  }
  EXPECT_FALSE(fs::exists(file));
  FolderLock again(file, false);
  EXPECT_EQ(again.outcome(), LockOutcome::Taken);
}

TEST(FolderLock, ALockLeftBehindIsTakenOverHereAndBrokenOnlyWhenAskedFromAnotherHost) {
  ScratchFolder folder;
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  LockHolder gone = thisProcessAsHolder();
  gone.pid = ended;
  EXPECT_FALSE(holderRuns(gone));
  // This process's number with another start: the number given again, not the holder.
  LockHolder reused = thisProcessAsHolder();
  reused.processStart = "another boot:1";
  EXPECT_FALSE(holderRuns(reused));

  const fs::path file = folder.path() / ".lock";
  folder.write(".lock", lockHolderFileText(gone));
  {
    FolderLock lock(file, false);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(lock.outcome(), LockOutcome::TakenOver);
    EXPECT_EQ(lock.holder(), gone);
  }
  const LockHolder elsewhere{"drafting-pc-7", 4242, "2023-11-14 09:30:00", ""};
  folder.write(".lock", lockHolderFileText(elsewhere));
  {
    FolderLock lock(file, false);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.outcome(), LockOutcome::OtherHost);
    EXPECT_EQ(lock.holder(), elsewhere);
  }
  EXPECT_EQ(lockHolderOf(folder.read(".lock")), elsewhere);  // left as it was
  FolderLock broken(file, true);
  EXPECT_TRUE(broken.held());
  EXPECT_EQ(broken.outcome(), LockOutcome::Broken);
  EXPECT_EQ(lockHolderText(elsewhere), "host drafting-pc-7, process 4242, started 2023-11-14 09:30:00");
}

}  // namespace
}  // namespace korvath
