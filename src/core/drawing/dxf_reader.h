#pragma once
// The drawing files' reader. It does not interpret DXF in general: it keeps a
// window of 25 items from every "AcDbEntity" marker and recognises lines, arcs
// and single-line texts by the fixed positions of their items in that window.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "drawing/drawing_tables.h"

namespace korvath {

// Which of the three files the item list was read from; each reports its
// failures under its own operation name.
enum class DxfSource { MainDrawing, PickList, Border };

// "LoadDXF", "LoadDXFPickList" or "LoadBorder".
std::string_view loadOperationName(DxfSource source);

enum class DxfCaptureResult {
  Captured,
  TooManyItems,    // more retained items than the list holds
  AnchorOverflow,  // an "AcDbEntity" after item 32,767: the anchor is 16-bit
  ItemTooLong,     // an item longer than any drawing holds (kMaxItemLength)
};

// The longest item a drawing file may hold; real texts hold a few dozen characters.
inline constexpr std::size_t kMaxItemLength = 4096;


// The items retained from the file last read, numbered from 1.
class DxfItemList {
 public:
  static constexpr std::size_t kCapacity = 200000;

  // Item i (1-based); the empty text outside 1..itemCount().
  std::string_view item(std::size_t i) const {
    if (i == 0 || i > spans_.size()) return {};
    const Span& s = spans_[i - 1];
    return std::string_view(s.unquoted ? unquoted_ : bytes_).substr(s.offset, s.length);
  }
  std::size_t itemCount() const { return spans_.size(); }
  DxfSource source() const { return source_; }

  void clear() {
    bytes_.clear();
    unquoted_.clear();
    spans_.clear();
  }

 private:
  friend DxfCaptureResult captureDxfItems(std::string bytes, DxfSource source, DxfItemList& items);

  // Offsets into bytes_ rather than views, so the list can be copied and moved.
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
    bool unquoted;  // in unquoted_: a quoted item whose doubled quotes were made single
  };
  std::string bytes_;
  std::string unquoted_;
  std::vector<Span> spans_;
  DxfSource source_ = DxfSource::MainDrawing;
};

// Item capture from a file's bytes: items end at a comma or a line end and
// lose their leading blanks; the first 27 items are never retained; from each
// "AcDbEntity" that item and the 24 after it are. On failure the list is empty.
DxfCaptureResult captureDxfItems(std::string bytes, DxfSource source, DxfItemList& items);

// The drawing files of the current standard; nothing when the record's
// folder names could not name a file.
std::optional<std::filesystem::path> mainDrawingPath(const CurrentSupport& support);
std::optional<std::filesystem::path> pickListPath(const CurrentSupport& support);

// Read the named file into the item list. A file that cannot be read, or
// breaks the capture's limits, is reported with the operation's message and
// leaves the item list empty. A main drawing that yields no item at all would
// leave the sheet blank: it is reported too, with the file's path.
void LoadDXF(const CurrentSupport& support, DxfItemList& items, UserInterface& ui);
void LoadDXFPickList(const CurrentSupport& support, DxfItemList& items, UserInterface& ui);
void LoadBorder(const std::filesystem::path& baseFolder, DxfItemList& items, UserInterface& ui);

// ParseLines and ParseTexts replace their table; ParseArcs appends to the arc
// table (the caller empties it before a new drawing). A table that reaches its
// capacity stops there and the item list's file reports its load failure.
void ParseLines(const DxfItemList& items, DrawingTables& tables, UserInterface& ui);
void ParseArcs(const DxfItemList& items, DrawingTables& tables, UserInterface& ui);
void ParseTexts(const DxfItemList& items, DrawingTables& tables, UserInterface& ui);
// The three parses in the order every drawing is read: lines, arcs, texts.
void parseDrawing(const DxfItemList& items, DrawingTables& tables, UserInterface& ui);

// Capture and parse of one drawing file's bytes without any session, for
// checks of the drawing files themselves.
struct DrawingFileReading {
  DxfCaptureResult capture = DxfCaptureResult::Captured;
  std::size_t itemCount = 0;
  bool tableFull = false;  // a table reached its capacity
  DrawingTables tables;
};
DrawingFileReading readDrawingFile(std::string bytes);

}  // namespace korvath
