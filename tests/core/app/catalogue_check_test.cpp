// The catalogue check in the core: the sample tree is clean, and a reader's
// failure message becomes a problem of the file it was reading, never a box.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/catalogue_check.h"
#include "ground/data_tree.h"
#include "sample_copies.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

TEST(CatalogueCheck, TheSampleTreeHasNoProblems) {
  const fs::path sample = testing::sampleDataFolder();
  ASSERT_TRUE(fs::is_directory(sample / "DATA_Metric")) << sample;
  // CheckCatalogue takes the folder that holds DATA, not DATA itself. The streamed message is
  // evaluated only on failure, so front() is read only when the list is non-empty.
  const std::vector<CatalogueProblem> problems = CheckCatalogue(sample.parent_path());
  EXPECT_TRUE(problems.empty()) << problems.front().file << ": " << problems.front().fault;
}

TEST(CatalogueCheck, ReaderFailuresAreProblemsOfTheirFiles) {
  // A tree of the program-wide lists alone, each unreadable in its own way.
  ScratchFolder folder;
  const fs::path base = folder.path();
  folder.write("DATA/GENSETS/PathFinder.txt", "\"PS-01-01-A\"");  // ends inside a pair
  folder.write("DATA/GENSETS/MasterMaterialsIndex.csv", "\"ST01\",\"SECTION\"");  // ends inside a row
  // Both unit trees exist but hold nothing, so the problems that follow come from the lists and
  // from the drawings the catalogue names.
  fs::create_directories(unitsTreeFolder(base, UnitSystem::Metric));
  fs::create_directories(unitsTreeFolder(base, UnitSystem::Inches));

  const std::vector<CatalogueProblem> problems = CheckCatalogue(base);
  // The six program-wide lists are reported first, in this fixed order. Reader failures keep the
  // reader's own message, including those for the two lists that are simply absent here. Absent
  // masses and stock lengths get sentences of their own.
  const CatalogueProblem expected[] = {
      {gensetsFile(base, GensetsFile::PathFinder), "An error has occured at LoadPathFinder"},
      {gensetsFile(base, GensetsFile::MasterMaterialsIndex), "An error has occured at LoadSortOrderFileMatList"},
      {gensetsFile(base, GensetsFile::SortOrder), "An error has occured at Load Sort Order File"},
      {gensetsFile(base, GensetsFile::Equivalents), "An error has occured at LoadEquivalents"},
      {gensetsFile(base, GensetsFile::UnitMasses), "unit masses missing: no material has a mass"},
      {gensetsFile(base, GensetsFile::StockLengths),
       "stock lengths missing: no linear material can be planned for cutting"},
  };
  // Strictly greater, so problems[std::size(expected)] below exists for the first drawing's
  // problem.
  ASSERT_GT(problems.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(problems[k], expected[k]) << k;
  // Then the drawings, the first of the catalogue first: its database is missing.
  const CatalogueProblem& first = problems[std::size(expected)];
  EXPECT_EQ(first.fault, "series database missing");
  EXPECT_EQ(first.file, *seriesDatabaseFile(base, UnitSystem::Metric, "PS-01", "PS-01-01"));
}

TEST(CatalogueCheck, EveryLinearMaterialHasStockToBeCutFrom) {
  ScratchFolder folder;
  const fs::path base = folder.path();
  testing::copySampleSeries(base, {"PS-11"});
  std::string stock = folder.read("DATA/GENSETS/StockLengths.csv");
  // The exact bytes of the metric angle row, CRLF included. The ASSERT guarantees the row exists
  // before it is erased.
  const std::string angles = "\"Metric\",\"ST02\",\"\",\"6000\",3,0,1000\r\n";
  const std::size_t at = stock.find(angles);
  ASSERT_NE(at, std::string::npos);
  stock.erase(at, angles.size());
  // A row whose length field reads "6000 six". The fault quotes only the word "six", so the check
  // judges each word of the field on its own.
  stock += "\"Metric\",\"ST09\",\"\",\"6000 six\",3,0,1000\r\n";
  folder.write("DATA/GENSETS/StockLengths.csv", stock);

  const std::vector<CatalogueProblem> problems = CheckCatalogue(base);
  const fs::path stockFile = gensetsFile(base, GensetsFile::StockLengths);
  std::vector<std::string> said;
  for (const CatalogueProblem& problem : problems)
    if (problem.file == stockFile) said.push_back(problem.fault);
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "\"ST09\" : the stock length \"six\" is not a positive number");
  // Each angle size once, in the metric tree only: the inch tree has its row.
  EXPECT_EQ(said[1], "\"ST02\" 50x50x6 RSA (GUIDE ANGLE, MTRS) of PS-11-01-A has no stock in StockLengths.csv for Metric");
  for (const std::string& fault : said) EXPECT_EQ(fault.find("for Inches"), std::string::npos) << fault;
  std::set<std::string> sizes;
  // From the second fault on, the text before " (" names a material and size, such as "ST02"
  // 50x50x6 RSA. Inserting each into a set shows no size is reported twice.
  for (std::size_t i = 1; i < said.size(); ++i) EXPECT_TRUE(sizes.insert(said[i].substr(0, said[i].find(" ("))).second) << said[i];
}

TEST(CatalogueCheck, EveryMaterialHasAPositiveMassUnderEveryNameTheListGivesIt) {
  ScratchFolder folder;
  const fs::path base = folder.path();
  testing::copySampleSeries(base, {"PS-11"});
  // The sample's masses without three of their rows, and three faulty rows more.
  std::string masses = folder.read("DATA/GENSETS/UnitMasses.csv");
  // Removes the metric rows for two angle sizes and a cold block. Then a zero mass, a misspelt
  // unit system and a second NT01 M16 metric row are appended, which the check reports as a
  // repeat.
  for (const std::string row : {"\"Metric\",\"ST02\",\"50x50x6 RSA\",\"\",4.47\r\n",
                                "\"Metric\",\"ST02\",L3x3x5/16\",\"\",9.078\r\n",
                                "\"Metric\",\"CB01\",2\",\"COLD BLOCK HALF\",0.8316\r\n"}) {
    const std::size_t at = masses.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    masses.erase(at, row.size());
  }
  masses += "\"Metric\",\"PL01\",\"9x9x9\",\"\",0\r\n\"Metrik\",\"NT01\",\"M16\",\"\",0.035\r\n"
            "\"Metric\",\"NT01\",\"M16\",\"\",0.036\r\n";
  folder.write("DATA/GENSETS/UnitMasses.csv", masses);

  const std::vector<CatalogueProblem> problems = CheckCatalogue(base);
  const fs::path massFile = gensetsFile(base, GensetsFile::UnitMasses);
  // Builds the path of a metric PS-11 parts list for a given standard and sheet A. Missing masses
  // are reported against the parts list that uses the material.
  const auto partsList = [&](const char* standard) {
    return *partsListFile(base, UnitSystem::Metric, "PS-11", standard, "A");
  };
  const CatalogueProblem expected[] = {
      {massFile, "\"PL01\" 9x9x9: the mass \"0\" is not a positive number"},
      {massFile, "\"NT01\" M16 names no unit system: \"Metrik\""},
      {massFile, "\"NT01\" M16 is given twice in Metric; the first row counts"},
      {partsList("PS-11-01"), "\"ST02\" 50x50x6 RSA (GUIDE ANGLE, MTRS) has no mass in UnitMasses.csv"},
      {partsList("PS-11-01"), "\"CB01\" 2\" (COLD BLOCK HALF, NUMBER) has no mass in UnitMasses.csv"},
      {partsList("PS-11-07"),
       "\"ST02\" L3x3x5/16\" (GUIDE ANGLE, MTRS) has no mass in UnitMasses.csv under US section names"},
  };
  // The order of problems is not asserted here. Each expected one only has to appear somewhere in
  // the list.
  for (const CatalogueProblem& problem : expected)
    EXPECT_NE(std::find(problems.begin(), problems.end(), problem), problems.end()) << problem.file << ": " << problem.fault;
  // Nothing else is said of the masses: the UK name of 75x75x8 and every other size have theirs.
  for (const CatalogueProblem& problem : problems) {
    if (problem.fault.find("has no mass") == std::string::npos) continue;
    const bool made = problem.fault.starts_with("\"ST02\" 50x50x6 RSA (") ||
                      problem.fault.starts_with("\"ST02\" L3x3x5/16\" (") || problem.fault.starts_with("\"CB01\" 2\" (");
    EXPECT_TRUE(made) << problem.file << ": " << problem.fault;
  }
  // Exactly the three planted row faults are charged to the mass file. The three removed rows show
  // up against parts lists instead.
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [&](const CatalogueProblem& problem) { return problem.file == massFile; }),
            3);

  // Without the file, it is one problem and no line is checked.
  fs::remove(massFile);
  // With the file gone, only its absence is reported. The parts lists' materials are not each
  // reported as lacking a mass.
  const std::vector<CatalogueProblem> without = CheckCatalogue(base);
  EXPECT_EQ(std::count_if(without.begin(), without.end(),
                          [](const CatalogueProblem& problem) { return problem.fault.find("mass") != std::string::npos; }),
            1);
}

TEST(CatalogueCheck, AUnitTreeThatCannotBeListedIsSaidOnceNotFileByFile) {
  ScratchFolder folder;
  const fs::path base = folder.path();
  // The base must stay listable by others, so that the only thing the non-root check cannot read
  // is the closed folder.
  fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    folder.write((fs::path("DATA") / unitsTreeName(units) / "PS-01" / "PS-01.set").string(), "\"PS-01-01-A\"\r\n");
  const fs::path closed = unitsTreeFolder(base, UnitSystem::Inches) / "PS-01";
  fs::permissions(closed, fs::perms::none);
  std::vector<CatalogueProblem> problems;
  // withoutRootRights returns false if it could not run the check as an ordinary user. Root would
  // read the closed folder anyway, making the test meaningless.
  const bool asUser = testing::withoutRootRights([&] { problems = CheckCatalogue(base); });
  // Access is restored before the ASSERT, so a failing test still leaves a folder the scratch
  // cleanup can remove.
  fs::permissions(closed, fs::perms::owner_all);
  ASSERT_TRUE(asUser);

  const std::string cut = "the unit tree cannot be listed from here: ";
  std::vector<CatalogueProblem> layout;
  for (const CatalogueProblem& problem : problems)
    if (problem.fault.starts_with(cut) || problem.fault.starts_with("has no counterpart")) layout.push_back(problem);
  ASSERT_EQ(layout.size(), 1u) << layout.front().file << ": " << layout.front().fault;
  EXPECT_EQ(layout.front().file, closed);
  EXPECT_TRUE(layout.front().fault.starts_with(cut)) << layout.front().fault;
}

// The sample tree as hard links, for checks that plant one fault each and take it away again.
class CatalogueCheckOnACopy : public ::testing::Test {
 protected:
  // One hard-link copy of the sample serves the whole suite. Each test must therefore undo its
  // fault before it asserts, and must replace files rather than edit them in place, which would
  // change the shared sample itself.
  static void SetUpTestSuite() {
    copy = new ScratchFolder;
    fs::copy(testing::sampleDataFolder(), copy->path() / "DATA",
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  static void TearDownTestSuite() {
    delete copy;
    copy = nullptr;
  }
  static fs::path base() { return copy->path(); }

  static ScratchFolder* copy;
};

ScratchFolder* CatalogueCheckOnACopy::copy = nullptr;

TEST_F(CatalogueCheckOnACopy, ALinkOutOfTheTreeIsAProblemAndIsNotRead) {
  ScratchFolder outside;
  const fs::path secret = outside.write("passwd", "root:x:0:0:root:/root:/bin/bash\r\n1,2,3,4,5,6,7,8\r\n");
  const fs::path partsList = base() / "DATA/DATA_Metric/PS-01/PS-01-01/PS-01-01-A-PartsList.csv";
  const fs::path kept = outside.path() / "kept.csv";
  // The parts list is moved aside rather than deleted, so the same file can be put back.
  fs::rename(partsList, kept);
  fs::create_symlink(secret, partsList);
  const std::vector<CatalogueProblem> problems = CheckCatalogue(base());
  // The copy is restored before any assertion, so later tests in the suite see it intact even if
  // this one fails.
  fs::remove(partsList);
  fs::rename(kept, partsList);

  ASSERT_EQ(problems.size(), 1u) << problems.front().file << ": " << problems.front().fault;
  EXPECT_EQ(problems[0], (CatalogueProblem{partsList, "a symbolic link out of the DATA tree (to " + secret.string() +
                                                          "); not read"}));
  // A second check after restoring shows the copy is clean again, and that the first result came
  // from the link alone.
  EXPECT_TRUE(CheckCatalogue(base()).empty());
}

TEST_F(CatalogueCheckOnACopy, ADeepTreeIsWalkedToItsBottomInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this check sets";
#endif
  // 6,000 nested folders, far beyond the longest path a single call may name.
  fs::path deepest = base() / "DATA/DATA_Metric";
  std::string relative;
  for (int i = 0; i < 6000; ++i) relative += "d/";
  fs::create_directories(deepest / "x");
  {
    // Made a folder at a time from the one above, as the longest path cannot be named at once.
    int fd = ::open((deepest / "x").c_str(), O_RDONLY | O_DIRECTORY);
    // The loop stops early if an open fails. The ASSERT below then catches the negative
    // descriptor.
    for (int i = 0; i < 6000 && fd >= 0; ++i) {
      ::mkdirat(fd, "d", 0755);
      // The child folder is opened before its parent is closed, so every call names only "d"
      // relative to a descriptor and never the full path.
      const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    ASSERT_GE(fd, 0);
    const int file = ::openat(fd, "only-here.txt", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ::close(file);
    ::close(fd);
  }
  // Checked in a child held to 768 MB of address space: a walk whose memory
  // grows with the square of the depth (2.7 GB here) cannot finish in it.
  const pid_t child = ::fork();
  if (child == 0) {
    // Soft and hard limits are both 768 << 20 = 805,306,368 bytes of address space for the child.
    const rlimit limit{768u << 20, 768u << 20};
    ::setrlimit(RLIMIT_AS, &limit);
    try {
      const std::vector<CatalogueProblem> problems = CheckCatalogue(base());
      const bool found = problems.size() == 1 && problems[0].fault == "has no counterpart in DATA_Inches" &&
                         problems[0].file.string() == (deepest / "x").string() + "/" + relative + "only-here.txt";
      // _Exit ends the child at once, without running the test program's exit handlers or
      // destructors that belong to the parent.
      std::_Exit(found ? 0 : 1);
    } catch (...) {
      // Any exception lands here, for example an allocation failure once the limit is reached.
      std::_Exit(2);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Removed a level at a time too.
  ASSERT_EQ(std::system(("rm -rf '" + (deepest / "x").string() + "'").c_str()), 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the check died (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file at the bottom was not found alone; 2: the check ran out of memory";
}

}  // namespace
}  // namespace korvath
