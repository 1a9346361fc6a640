/*
 * Gives every fuzzing harness a private scratch tree and a user interface that shows nothing.
 * FuzzTree::instance builds the tree on its first call: a fresh folder under the system's
 * temporary folder with DATA/GENSETS inside. It also registers removeTree with atexit so the
 * folder is deleted on normal exit. write and read then work on paths relative to that base.
 * sampleStandard fills a CurrentSupport that points at the same base, and writeFile and fail back
 * the tree's writes and the harnesses' checks.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korvath::fuzz {
namespace {

// Kept at namespace scope because an atexit handler takes no arguments and has to find the folder
// here.
std::filesystem::path treeToRemove;

// Runs at normal exit, when there is nobody to report to, so errors are ignored; an empty path,
// meaning the tree was never made, deletes nothing.
void removeTree() {
  std::error_code ignored;
  if (!treeToRemove.empty()) std::filesystem::remove_all(treeToRemove, ignored);
}

}  // namespace

MessageAnswer SilentUserInterface::showMessage(const Message& message) {
  ++count;
  // A Yes/No question gets Yes and any other message gets Ok, so a harness follows the path a
  // consenting user would take.
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

FuzzTree& FuzzTree::instance() {
  // A function-local static, so the tree is made once, on the first call, and every later input
  // reuses it.
  static FuzzTree tree;
  return tree;
}

FuzzTree::FuzzTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-fuzz-XXXXXX").string();
  // mkdtemp replaces the six Xs in place and creates the folder under a unique name, so processes
  // fuzzing side by side never share a tree.
  if (!::mkdtemp(pattern.data())) fail("cannot make the temporary data tree");
  base_ = pattern;
  std::filesystem::create_directories(base_ / "DATA" / "GENSETS");
  // Recorded before atexit so the handler has the path; abort skips atexit handlers, so a run
  // stopped by fail leaves its tree behind.
  treeToRemove = base_;
  std::atexit(removeTree);
}

std::filesystem::path FuzzTree::write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = base_ / std::filesystem::path(std::string(relative));
  writeFile(file, bytes);
  return file;
}

std::string FuzzTree::read(std::string_view relative) const {
  // When the file cannot be opened, no characters are extracted, so the result is the empty string
  // the header promises.
  std::ifstream in(base_ / std::filesystem::path(std::string(relative)), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

CurrentSupport sampleStandard(UnitSystem units, char letter) {
  CurrentSupport support;
  support.baseFolder = FuzzTree::instance().base();
  support.unitSystem = units;
  // letter picks the variant: 'A' gives drawing PS-10-01-A and variant Type_A.
  support.drawingNumber = std::string("PS-10-01-") + letter;
  support.title = "SHOE - 2 INCH NB x 100 HIGH";
  support.seriesCode = "PS-10";
  support.standardCode = "PS-10-01";
  support.drawingName = "PS-10-01";
  support.partsListName = "PS-10-01";
  support.databaseName = "PS-10-01";
  support.variantType = std::string("Type_") + letter;
  support.variantCount = 6;
  support.dbTableCount = 1;
  support.currentRow = 1;
  // titles and values are parallel: column n gets titles[n-1] in row 1 and values[n-1] in row 2,
  // so column 2 holds L MAX over L 1500 MAX; dbColumnCount and dbRowCount[1] below must match
  // these 13 columns and 2 rows.
  const char* const titles[] = {"STANDARD", "L MAX", "A", "B", "C", "H MAX", "L1 MAX", "L2 MAX",
                                "WEIGHT", "LOAD", "SECTION", "PLATE", "NB"};
  const char* const values[] = {"PS-10-01", "L 1500 MAX", "120", "45.5", "2 INCH NB", "H 300 MAX", "L1 200 MAX",
                                "N/A", "12.5 Kg", "10 kN", "152x152x23 UC", "PL 10 THK", "2"};
  for (int column = 1; column <= 13; ++column) {
    support.dbCells.set(column, 1, 1, titles[column - 1]);
    support.dbCells.set(column, 2, 1, values[column - 1]);
  }
  support.dbColumnCount = 13;
  support.dbRowCount[1] = 2;
  support.lengthL = "1200";
  support.lengthH = "250";
  // 1450 is lengthL 1200 plus lengthH 250.
  support.lengthTotal = 1450;
  support.supportQuantity = "3";
  support.outputDrawingNumber = "00041";
  support.customNote = "HOT DIP GALVANISED";
  support.outputTitle = support.title;
  return support;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  // Parent folders are made first so a path several levels under the base can be written on the
  // first try.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check means a failed flush also shows in the stream state, not only a
  // failed open or write.
  out.close();
  if (!out) fail("cannot write " + file.string());
}

void fail(std::string_view what) {
  // %.*s prints exactly what.size() characters, because a string_view need not end in a null.
  std::fprintf(stderr, "korvath fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort rather than exit, so libFuzzer treats the input as a crash and keeps it.
  std::abort();
}

}  // namespace korvath::fuzz
