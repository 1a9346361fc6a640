// The parts-list reader: the input as the current standard's parts list,
// turned into its parts table against a fixed master materials index; then
// the input as the master materials index, read alone and ordering a fixed
// parts list.
#include <cstddef>
#include <cstdint>

#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "ground/data_tree.h"
#include "parts/master_materials_index.h"
#include "parts/parts_table.h"

using namespace korvath;

namespace {

// The fixed list for the second pass, with a header row, CRLF line ends, a VAR quantity, a
// quantity of 1.5 and ID PL01 on two rows, so the ordering meets repeats.
constexpr std::string_view kPartsList =
    "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n"
    "1,\"ST01\",\"152x152x23 UC\",\"MAIN MEMBER CUT TO LENGTH ON SITE\",\"ANY\",\"VAR\",\"MTRS\",50\r\n"
    "2,\"PL01\",\"SELECTED SIZE\",\"BASE PLATE\",\"ANY\",2,\"NUMBER\",0\r\n"
    "3,\"BO01\",\"M16 x 50\",\"BOLT\",\"ANY\",4,\"NUMBER\",0\r\n"
    "4,\"PL01\",\"SELECTED SIZE\",\"BASE PLATE\",\"ANY\",1.5,\"NUMBER\",0\r\n";

// The fixed index for the first pass holds one row for each ID of kPartsList, in an order other
// than the list's.
constexpr std::string_view kMasterIndex =
    "\"BO01\",\"BOLT\",\"NUMBER\",\"GRADE 8.8\"\r\n"
    "\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n"
    "\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n";

// Only a negative row count fails here; the material table is built and dropped so that its
// derivation runs on every table read.
void checkTable(const PartsTable& table) {
  if (table.rowCount() < 0) fuzz::fail("a negative row count");
  // Rows 1..10 always exist for the title block.
  const MaterialTable material = materialTableOf(table);
  (void)material;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path base = fuzz::FuzzTree::instance().base();
  // No input overwrites this file, so every run reads the same two equivalents rows.
  fuzz::writeFile(gensetsFile(base, GensetsFile::PartsListEquivalents),
                  "\"152x152x23 UC\",\"HEA 140\",\"W6x15\"\r\n\"100x50x10 PFC\",\"UPN 100\",\"C4x7.25\"\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  // Size picks the variant: size 7 gives Inches and steel standard 7 % 3 = 1, while size 6 gives
  // Metric and standard 0.
  const UnitSystem units = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  CurrentSupport support = fuzz::sampleStandard(units, 'A');
  support.steelStandard = static_cast<SteelStandard>(size % 3);
  const std::filesystem::path indexFile = gensetsFile(support.baseFolder, GensetsFile::MasterMaterialsIndex);
  const std::filesystem::path listFile = *currentPartsListPath(support);
  fuzz::SilentUserInterface ui;
  ReferenceLists references;

  fuzz::writeFile(indexFile, kMasterIndex);
  fuzz::writeFile(listFile, input);
  checkTable(LoadPartsTable(support, references, ui));

  // Both files are rewritten before the reads below, which swaps the roles: the input is now the
  // index and the list is fixed.
  fuzz::writeFile(indexFile, input);
  fuzz::writeFile(listFile, kPartsList);
  const std::vector<MasterIndexRow> rows = LoadSortOrderFileMatList(support.baseFolder, ui);
  // The index reader may give at most one row per input byte, so an empty input gives no rows.
  if (rows.size() > size) fuzz::fail("more index rows than bytes");
  checkTable(LoadPartsTable(support, references, ui));
  return 0;
}
