#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korvath::fuzz {
namespace {

std::filesystem::path treeToRemove;

void removeTree() {
  std::error_code ignored;
  if (!treeToRemove.empty()) std::filesystem::remove_all(treeToRemove, ignored);
}

}  // namespace

MessageAnswer SilentUserInterface::showMessage(const Message& message) {
  ++count;
  return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

FuzzTree& FuzzTree::instance() {
  static FuzzTree tree;
  return tree;
}

FuzzTree::FuzzTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) fail("cannot make the temporary data tree");
  base_ = pattern;
  std::filesystem::create_directories(base_ / "DATA" / "GENSETS");
  treeToRemove = base_;
  std::atexit(removeTree);
}

std::filesystem::path FuzzTree::write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = base_ / std::filesystem::path(std::string(relative));
  writeFile(file, bytes);
  return file;
}

std::string FuzzTree::read(std::string_view relative) const {
  std::ifstream in(base_ / std::filesystem::path(std::string(relative)), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

GensetsInput::GensetsInput(GensetsFile file, const std::uint8_t* data, std::size_t size)
    : text(inputText(data, size)), base(FuzzTree::instance().base()) {
  writeFile(gensetsFile(base, file), text);
}

CurrentSupport sampleStandard(UnitSystem units, char letter) {
  CurrentSupport support;
  support.baseFolder = FuzzTree::instance().base();
  support.unitSystem = units;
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
  support.lengthTotal = 1450;
  support.supportQuantity = "3";
  support.outputDrawingNumber = "00041";
  support.customNote = "HOT DIP GALVANISED";
  support.outputTitle = support.title;
  return support;
}

void writeReportTree() {
  const std::filesystem::path base = FuzzTree::instance().base();
  const auto gensets = [&](GensetsFile file, std::string_view bytes) { writeFile(gensetsFile(base, file), bytes); };
  gensets(GensetsFile::PathFinder,
          "\"PS-04-10-A\",\"PS-04-01\"\r\n\"PS-05-07-A\",\"PS-05-07\"\r\n"
          "\"PS-06-14-A\",\"PS-06-14\"\r\n\"PS-09-19-A\",\"PS-09-04\"\r\n");
  gensets(GensetsFile::SortOrder,
          "\"PS-04-10-A\"\r\n\"PS-05-07-A\"\r\n\"PS-06-14-A\"\r\n\"PS-07-14-A\"\r\n\"PS-09-19-A\"\r\n");
  gensets(GensetsFile::SupportListShort, "\"PS-04\",\"SHOE\"\r\n\"PS-05\",\"SHOE WITH GUIDE\"\r\n"
                                         "\"PS-06\",\"SHOE WITH LINE STOP\"\r\n");
  gensets(GensetsFile::SupportList,
          "\"PS-04-10-A\",\"SHOE - 6 INCH NB x 100 HIGH\"\r\n\"PS-05-07-A\",\"SHOE WITH GUIDE - 4 INCH NB\"\r\n"
          "\"PS-06-14-A\",\"SHOE WITH LINE STOP - 8 INCH NB\"\r\n");
  gensets(GensetsFile::MasterMaterialsIndex,
          "\"BO01\",\"BOLT\",\"NUMBER\",\"GRADE 8.8\"\r\n\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n"
          "\"ST02\",\"SECTION\",\"LENGTH\",\"S355J2\"\r\n\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n"
          "\"PT01\",\"PAINT\",\"AREA\",\"EPOXY\"\r\n");
  gensets(GensetsFile::DrawingCounter, "\"00041\"\r\n");
  gensets(GensetsFile::Equivalents,
          "\"152x152x23 UC\",\"HEA 140\",\"W6x15\"\r\n\"100x50x10 PFC\",\"UPN 100\",\"C4x7.25\"\r\n");

  constexpr std::string_view kTitles =
      "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n";
  const struct {
    std::string_view series, folder, lines;
  } lists[] = {
      {"PS-04", "PS-04-01",
       "1,\"ST01\",\"152x152x23 UC\",\"SHOE TEE CUT FROM BEAM\",\"ANY\",\"VAR\",\"MTRS\",50\r\n"
       "2,\"PL01\",\"PL 10 THK\",\"BASE PLATE\",\"ANY\",2,\"NUMBER\",0\r\n"},
      {"PS-05", "PS-05-07",
       "1,\"ST02\",\"100x50x10 PFC\",\"GUIDE\",\"ANY\",0.3,\"FT\",0\r\n"
       "2,\"PT01\",\"\",\"PAINT\",\"ANY\",1.5,\"SQ FT\",0\r\n"
       "3,\"XX99\",\"M16\",\"NOT IN THE INDEX\",\"ANY\",4,\"NUMBER\",0\r\n"},
      {"PS-06", "PS-06-14",
       "1,\"BO01\",\"M16 x 50\",\"BOLT\",\"ANY\",4,\"NUMBER\",0\r\n"
       "2,\"BO01\",\"M16 x 50\"\r\n"},
  };
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    for (const auto& list : lists)
      writeFile(*partsListFile(base, units, list.series, list.folder, "A"), std::string(kTitles) + std::string(list.lines));
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) fail("cannot write " + file.string());
}

void fail(std::string_view what) {
  std::fprintf(stderr, "korvath fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace korvath::fuzz
