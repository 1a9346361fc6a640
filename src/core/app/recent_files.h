#pragma once
// The recently used drawings, most recent first, kept between runs in
// DATA/GENSETS/RecentFiles.set: the count on line 1, then each entry's drawing
// number and title on two lines of their own.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ground/user_interface.h"

namespace korvath {

struct RecentEntry {
  std::string drawingNumber;
  std::string title;

  bool operator==(const RecentEntry&) const = default;
};

class RecentList {
 public:
  // The menus have ten places, but the list never holds more than nine.
  static constexpr int kCapacity = 9;

  const std::vector<RecentEntry>& entries() const { return entries_; }
  int count() const { return static_cast<int>(entries_.size()); }

  // Takes the drawing out of the list; the entries below it move up.
  void remove(std::string_view drawingNumber);
  // Puts the drawing on top, taking it out of any other place; the last
  // entry drops off when the list is full. Nothing changes (and false is
  // returned) when it is on top already.
  bool putOnTop(const RecentEntry& entry);
  // Keeps at most kCapacity entries of the given ones, in order.
  void assign(std::vector<RecentEntry> entries);

 private:
  std::vector<RecentEntry> entries_;
};

// The file's bytes for the list.
std::string recentFilesContent(const RecentList& list);

// Reads RecentFiles.set into the list. A missing or short file reports
// "An error has occured at LoadRecentFiles"; the entries read before the
// failure are kept, and a file that names more entries than there is room for
// gives the first nine. Titles of drawings in the catalogue are taken from
// the catalogue.
void LoadRecentFiles(RecentList& list, const std::filesystem::path& baseFolder, UserInterface& ui);
// Writes the list; a failure reports "An error has occured at SaveRecentFile"
// and the list in memory stays as it is.
void SaveRecentFile(const RecentList& list, const std::filesystem::path& baseFolder, UserInterface& ui);

// A numbered menu caption: "&", the number, a blank and the text.
std::string numberedCaption(int number, std::string_view text);

// Menu captions "&1 <title>   <drawing number>" ... for the Recent entries.
inline constexpr std::string_view kRecentCaptionGap = "   ";
std::vector<std::string> recentMenuCaptions(const RecentList& list);

}  // namespace korvath
