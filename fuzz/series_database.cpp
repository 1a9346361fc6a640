// The series database loader: the input as the database of an ordinary
// series, then as the database of a master series whose three sibling
// databases are present and may be rewritten from it. A rewritten sibling
// must load back with the master's rows and columns.
#include <array>
#include <cstddef>
#include <cstdint>

#include "data/database_loader.h"
#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "ground/current_support.h"
#include "ground/data_tree.h"

using namespace korvath;

namespace {

struct Sibling {
  std::string_view database;
  std::string_view bytes;
};
// Titles only, one standard the master holds too, and no database at all:
// each lets the master's rows through by another way.
constexpr std::array<Sibling, 3> kSiblings = {{
    {"PS-04-01", " 2, 2\r\n\"STANDARD\",\"A\"\r\n"},
    {"PS-05-01", " 2, 2\r\n\"STANDARD\",\"A\"\r\nPS-05-01,10\r\n"},
    {"PS-06-01", "not a database"},
}};

ReferenceLists sectionEquivalents() {
  ReferenceLists references;
  references.equivalents = {{"152x152x23 UC", "HEA 140", "W6x15"},
                            {"100x50x10 PFC", "UPN 100", "C4x7.25"},
                            {"50x50x6 L", "L 50x50x6", "L2x2x1/4"}};
  references.equivalentCount = 3;
  return references;
}

CurrentSupport supportFor(std::string_view drawingNumber, std::string_view database, std::size_t size) {
  CurrentSupport support;
  support.baseFolder = fuzz::FuzzTree::instance().base();
  support.drawingNumber = std::string(drawingNumber);
  support.databaseName = std::string(database);
  support.steelStandard = static_cast<SteelStandard>(size % 3);
  support.dbTableCount = 1;
  return support;
}

std::filesystem::path databaseFile(std::string_view database) {
  return *seriesDatabaseFile(fuzz::FuzzTree::instance().base(), UnitSystem::Metric, database.substr(0, 5), database);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  const ReferenceLists references = sectionEquivalents();
  fuzz::SilentUserInterface ui;

  // An ordinary series, read once or as two tables of the same file.
  fuzz::writeFile(databaseFile("PS-34-01"), input);
  CurrentSupport ordinary = supportFor("PS-34-02-B", "PS-34-01", size);
  ordinary.dbTableCount = 1 + static_cast<int>(size % 2);
  LoadDataBase(ordinary, references, ui);

  // A master series with its siblings in place.
  for (const Sibling& sibling : kSiblings) fuzz::writeFile(databaseFile(sibling.database), sibling.bytes);
  fuzz::writeFile(databaseFile("PS-07-01"), input);
  CurrentSupport master = supportFor("PS-07-01-A", "PS-07-01", size);
  LoadDataBase(master, references, ui);

  for (const Sibling& sibling : kSiblings) {
    const std::filesystem::path file = databaseFile(sibling.database);
    if (fuzz::FuzzTree::instance().read(file.lexically_relative(master.baseFolder).string()) == sibling.bytes)
      continue;
    fuzz::SilentUserInterface siblingUi;
    CurrentSupport copy = supportFor(std::string(sibling.database) + "-A", sibling.database, size);
    LoadDataBase(copy, references, siblingUi);
    if (copy.dbColumnCount != master.dbColumnCount || copy.dbRowCount[1] != master.dbRowCount[1])
      fuzz::fail("a sibling written from the master does not load back with the master's rows");
  }
  return 0;
}
