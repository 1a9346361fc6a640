#include "app/recent_files.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "catalogue/catalogue_table.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/number_text.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

std::optional<int> countOf(std::string_view text) {
  const std::optional<std::int64_t> value = korvath::wholeNumber(trimBlanks(text), NumberSign::Allowed);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

void RecentList::remove(std::string_view drawingNumber) {
  std::erase_if(entries_, [&](const RecentEntry& entry) { return entry.drawingNumber == drawingNumber; });
}

bool RecentList::putOnTop(const RecentEntry& entry) {
  if (!entries_.empty() && entries_.front().drawingNumber == entry.drawingNumber) return false;
  // A drawing is listed once, however it came to be opened.
  remove(entry.drawingNumber);
  entries_.insert(entries_.begin(), entry);
  if (entries_.size() > static_cast<std::size_t>(kCapacity)) entries_.resize(kCapacity);
  return true;
}

void RecentList::assign(std::vector<RecentEntry> entries) {
  if (entries.size() > static_cast<std::size_t>(kCapacity)) entries.resize(kCapacity);
  entries_ = std::move(entries);
}

std::string recentFilesContent(const RecentList& list) {
  ValueWriter writer;
  writer.integer(list.count());
  for (const RecentEntry& entry : list.entries()) writer.text(entry.drawingNumber).text(entry.title);
  return writer.content();
}

void LoadRecentFiles(RecentList& list, const std::filesystem::path& baseFolder, UserInterface& ui) {
  const std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::RecentFiles), FileKind::Settings);
  if (!content) {
    reportError(ui, "LoadRecentFiles");
    return;
  }
  ValueReader reader(*content);
  const std::optional<std::string_view> countText = reader.next();
  const std::optional<int> count = countText ? countOf(*countText) : std::nullopt;
  if (!count || *count < 0) {
    reportError(ui, "LoadRecentFiles");
    return;
  }
  std::vector<RecentEntry> entries;
  const int wanted = std::min(*count, RecentList::kCapacity);
  bool complete = true;
  for (int i = 0; i < wanted; ++i) {
    const std::optional<std::string_view> number = reader.next();
    const std::optional<std::string_view> title = number ? reader.next() : std::nullopt;
    if (!title) {
      complete = false;
      break;
    }
    RecentEntry entry{std::string(*number), std::string(*title)};
    // The value files have no escape for a double quote, so a title with an
    // inch mark ("GUIDE - 2\" NB") comes back cut at the mark; the catalogue
    // holds every drawing's title intact.
    if (const CatalogueRow* row = Catalogue::instance().find(entry.drawingNumber)) entry.title = row->title;
    entries.push_back(std::move(entry));
  }
  list.assign(std::move(entries));
  // More entries than the menus have room for count as a damaged file too.
  if (!complete || *count > RecentList::kCapacity) reportError(ui, "LoadRecentFiles");
}

void SaveRecentFile(const RecentList& list, const std::filesystem::path& baseFolder, UserInterface& ui) {
  if (writeFileReplacing(gensetsFile(baseFolder, GensetsFile::RecentFiles), recentFilesContent(list))) {
    reportError(ui, "SaveRecentFile");
  }
}

std::string numberedCaption(int number, std::string_view text) {
  std::string caption = "&";
  caption += std::to_string(number);
  caption += ' ';
  caption += text;
  return caption;
}

std::vector<std::string> recentMenuCaptions(const RecentList& list) {
  std::vector<std::string> captions;
  int number = 1;
  for (const RecentEntry& entry : list.entries()) {
    // The title alone cannot tell three goal posts apart: the drawing number follows it.
    captions.push_back(numberedCaption(number++, entry.title + std::string(kRecentCaptionGap) + entry.drawingNumber));
  }
  return captions;
}

}  // namespace korvath
