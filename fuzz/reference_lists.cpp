// The reference lists of DATA/GENSETS: section, dimension and parts-list
// equivalents, pipe sizes, and the long and short support lists with their
// lookups, each read from a file holding the input.
#include <cstddef>
#include <cstdint>

#include "catalogue/support_list.h"
#include "data/database_loader.h"
#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "ground/data_tree.h"

using namespace korvath;

namespace {

// A count in force never reaches past the entries held.
void checkCount(int count, std::size_t held, std::string_view list) {
  if (count < 0 || static_cast<std::size_t>(count) > held) fuzz::fail(std::string(list) + ": count beyond the entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  const std::filesystem::path base = fuzz::FuzzTree::instance().base();
  for (GensetsFile file : {GensetsFile::Equivalents, GensetsFile::DimensionEquivalents, GensetsFile::PartsListEquivalents,
                           GensetsFile::PipeSizes, GensetsFile::SupportList, GensetsFile::SupportListShort})
    fuzz::writeFile(gensetsFile(base, file), input);

  fuzz::SilentUserInterface ui;
  ReferenceLists lists;
  LoadEquivalents(lists, base, ui);
  checkCount(lists.equivalentCount, lists.equivalents.size(), "equivalents");
  LoadDimensionEquivalents(lists, base, ui);
  checkCount(lists.dimensionEquivalentCount, lists.dimensionEquivalents.size(), "dimension equivalents");
  LoadPartsListEquivs(lists, base, ui);
  checkCount(lists.partsListEquivalentCount, lists.partsListEquivalents.size(), "parts-list equivalents");
  LoadPipeSizeFile(lists, base, ui);

  // The equivalents read are used at once, as the database loader uses them.
  std::string cell = "152x152x23 UC (TYP)";
  const std::span<const SectionEquivalent> equivalents(lists.equivalents.data(),
                                                       static_cast<std::size_t>(lists.equivalentCount));
  SubstituteUsSections(cell, equivalents);
  SubstituteEuSections(cell, equivalents);

  SupportLists supports;
  LoadSupportList(supports, base, ui);
  checkCount(supports.supports.count, supports.supports.first.size(), "support list");
  checkCount(supports.supports.count, supports.supports.second.size(), "support list descriptions");
  LoadSupportShortList(supports, base, ui);
  checkCount(supports.series.count, supports.series.first.size(), "short support list");
  checkCount(supports.series.count, supports.series.second.size(), "short support list descriptions");
  DrawingExists(supports, base, "PS-06-14-A", ui);
  FindShortDescription(supports, base, "PS-06-14", "previous", ui);
  return 0;
}
