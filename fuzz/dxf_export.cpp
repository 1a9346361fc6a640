// The drawing reader behind the DXF export: the item split on the bytes
// themselves, then every export step with the input as the main drawing,
// written to a target in the private tree. The written drawing must keep the
// item structure of the one read: one item per item, no line end added.
#include <cstddef>
#include <cstdint>

#include "data/reference_lists.h"
#include "drawing/dxf_reader.h"
#include "export/export_writer.h"
#include "fuzz_support.h"
#include "ground/data_tree.h"

using namespace korvath;

namespace {

// A border of three lines and two texts, in the short layout of the sample border.
constexpr std::string_view kBorder =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "999\r\n1\r\n999\r\n2\r\n999\r\n3\r\n999\r\n4\r\n999\r\n5\r\n999\r\n6\r\n999\r\n7\r\n999\r\n8\r\n999\r\n9\r\n"
    "999\r\n10\r\n999\r\n11\r\n999\r\n12\r\n"
    "0\r\nLINE\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n100\r\nAcDbLine\r\n"
    "10\r\n10.0\r\n20\r\n20.0\r\n30\r\n0.0\r\n11\r\n300.0\r\n21\r\n20.0\r\n31\r\n0.0\r\n"
    "0\r\nLINE\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n100\r\nAcDbLine\r\n"
    "10\r\n10.0\r\n20\r\n40.0\r\n30\r\n0.0\r\n11\r\n300.0\r\n21\r\n40.0\r\n31\r\n0.0\r\n"
    "0\r\nLINE\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n100\r\nAcDbLine\r\n"
    "10\r\n10.0\r\n20\r\n60.0\r\n30\r\n0.0\r\n11\r\n300.0\r\n21\r\n60.0\r\n31\r\n0.0\r\n"
    "0\r\nTEXT\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n100\r\nAcDbText\r\n"
    "10\r\n100.0\r\n20\r\n200.0\r\n30\r\n0.0\r\n40\r\n12.0\r\n1\r\nPROJECT\r\n"
    "0\r\nTEXT\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n100\r\nAcDbText\r\n"
    "10\r\n100.0\r\n20\r\n220.0\r\n30\r\n0.0\r\n40\r\n12.0\r\n1\r\nSHEET 1 OF 1\r\n"
    "0\r\nEOF\r\n";

// Two items for sheet PS-10-01: a section whose size has an equivalents row, and a plate.
constexpr std::string_view kPartsList =
    "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n"
    "1,\"ST01\",\"152x152x23 UC\",\"MAIN MEMBER CUT TO LENGTH ON SITE\",\"ANY\",\"VAR\",\"MTRS\",50\r\n"
    "2,\"PL01\",\"SELECTED SIZE\",\"BASE PLATE\",\"ANY\",2,\"NUMBER\",0\r\n";

constexpr std::string_view kMasterIndex =
    "\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n";

}  // namespace

// Runs once before any input: border, master index, equivalents and parts lists are written into
// the private tree, so each input only replaces the main drawing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fuzz::FuzzTree& tree = fuzz::FuzzTree::instance();
  const std::filesystem::path base = tree.base();
  fuzz::writeFile(gensetsFile(base, GensetsFile::ActiveBorder), kBorder);
  fuzz::writeFile(gensetsFile(base, GensetsFile::MasterMaterialsIndex), kMasterIndex);
  fuzz::writeFile(gensetsFile(base, GensetsFile::PartsListEquivalents), "\"152x152x23 UC\",\"HEA 140\",\"W6x15\"\r\n");
  // Four parts lists, one per unit system and letter, covering every standard sampleStandard is
  // asked for below.
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    for (char letter : {'A', 'B'})
      fuzz::writeFile(*partsListFile(base, units, "PS-10", "PS-10-01", std::string(1, letter)), kPartsList);
  // The folder every export target is written into.
  std::filesystem::create_directories(base / "export");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  // Split on the raw input before anything is written; this count is what the written drawing must
  // match.
  const std::vector<std::string> items = splitExportItems(input);
  for (const std::string& item : items)
    if (item.find_first_of("\r\n") != std::string::npos) fuzz::fail("an item holds a line end");

  // The input's size picks the standard: size 7 gives Inches and letter A (7 % 3 is 1), size 6
  // gives Metric and letter B.
  const UnitSystem units = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  const CurrentSupport support = fuzz::sampleStandard(units, size % 3 ? 'A' : 'B');
  fuzz::writeFile(*mainDrawingPath(support), input);
  const std::filesystem::path target = support.baseFolder / "export" / "PS-10-01.dxf";
  std::error_code ignored;
  // A target left by an earlier input is removed, so the read below sees only this input's export;
  // a missing file is not an error here.
  std::filesystem::remove(target, ignored);

  fuzz::SilentUserInterface ui;
  ReferenceLists references;
  // The same single equivalents row as the file written at start-up, given in memory.
  references.equivalents = {{"152x152x23 UC", "HEA 140", "W6x15"}};
  references.equivalentCount = 1;
  // A fixed date keeps the written drawing independent of the clock; when the export writes
  // nothing, the input is not checked further.
  if (!WriteExportDxf(support, references, ui, target, "01/02/2024 10:30:00")) return 0;

  // Read back through the tree, relative to its base.
  const std::string written = fuzz::FuzzTree::instance().read("export/PS-10-01.dxf");
  if (splitExportItems(written).size() != items.size()) fuzz::fail("the export changed the number of items");
  return 0;
}
