#include "app/catalogue_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalogue/catalogue_table.h"
#include "cutting/stock_list.h"
#include "catalogue/standard_ratings.h"
#include "data/database_loader.h"
#include "drawing/dxf_reader.h"
#include "ground/current_support.h"
#include "ground/data_tree.h"
#include "ground/drawing_number.h"
#include "ground/folder_tree.h"
#include "ground/value_reader.h"
#include "parts/fixing_notes.h"
#include "parts/master_materials_index.h"
#include "parts/report_parts.h"
#include "parts/selected_sizes.h"
#include "parts/unit_masses.h"
#include "reports/aggregation.h"
#include "reports/cut_pieces.h"
#include "units/dimension_values.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// The problems found so far, each file and fault once: a file shared by many
// drawings is reported once, not once per drawing.
class ProblemList {
 public:
  void add(const fs::path& file, std::string fault) {
    if (seen_.emplace(file.string(), fault).second) problems_.push_back({file, std::move(fault)});
  }
  std::vector<CatalogueProblem> take() { return std::move(problems_); }

 private:
  std::vector<CatalogueProblem> problems_;
  std::set<std::pair<std::string, std::string>> seen_;
};

// The readers report through the user interface; here every message becomes
// a problem of the file being read, and no box is shown.
class ProblemRecorder : public UserInterface {
 public:
  explicit ProblemRecorder(ProblemList& problems) : problems_(problems) {}

  // The file the next messages are about; the count of messages so far.
  int readingFile(const fs::path& file) {
    file_ = file;
    return shown_;
  }
  int shown() const { return shown_; }

  MessageAnswer showMessage(const Message& message) override {
    ++shown_;
    std::string text = message.text;
    // The line names the file already.
    const std::string path = file_.string();
    if (!path.empty() && text.size() > path.size() && text.ends_with(path)) text.resize(text.size() - path.size());
    problems_.add(file_, std::move(text));
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }

 private:
  ProblemList& problems_;
  fs::path file_;
  int shown_ = 0;
};

bool isFile(const std::optional<fs::path>& file) {
  std::error_code error;
  return file && fs::is_regular_file(*file, error);
}

// The DATA tree's bounds: a file reached through a symbolic link (its own or
// a folder's on the way) that leads out of the tree is said and not read, so
// a link to /etc/passwd never shows its lines in a problem.
class TreeBounds {
 public:
  TreeBounds(const fs::path& base, ProblemList& problems) : problems_(problems) {
    std::error_code error;
    data_ = fs::weakly_canonical(base / "DATA", error);
  }
  // False, with the problem said, for a file whose links lead out of the tree.
  bool inside(const fs::path& file) const {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(file, error);
    if (error) return true;  // nothing to follow: the readers say what is wrong
    const auto [end, at] = std::mismatch(data_.begin(), data_.end(), target.begin(), target.end());
    if (end == data_.end()) return true;
    problems_.add(file, "a symbolic link out of the DATA tree (to " + target.string() + "); not read");
    return false;
  }

 private:
  fs::path data_;
  ProblemList& problems_;
};

// A series database as read, with its standards' rows.
struct Database {
  fs::path file;
  bool readable = false;
  CurrentSupport cells;                          // only the database block is used
  std::unordered_map<std::string, int> rowOf;    // standard code -> row (the last one wins)
};

// The dimension-marker columns of a main drawing; nothing when it did not read.
using MarkerColumns = std::optional<std::vector<int>>;

// What the program-wide lists gave; a list that did not read checks nothing.
struct ProgramLists {
  PathFinder pathFinder;
  std::optional<std::unordered_set<std::string>> materialIds;
  std::optional<std::unordered_set<std::string>> sortOrder;
  std::optional<UnitMasses> unitMasses;
  std::optional<ReferenceLists> equivalents;  // for the US names the material list shows
  std::optional<StockList> stock;             // the bars linear materials are cut from
};

class TreeCheck {
 public:
  TreeCheck(const fs::path& base, UnitSystem units, const ProgramLists& lists, ProblemList& problems)
      : base_(base), units_(units), lists_(lists), problems_(problems), bounds_(base, problems), ui_(problems),
        partsReader_(lists.pathFinder, base, units) {}

  void check(const CatalogueRow& row) {
    const Database& database = databaseOf(row);
    std::optional<int> standardRow;
    if (database.readable) {
      auto found = database.rowOf.find(row.standardCode());
      if (found == database.rowOf.end())
        problems_.add(database.file, "no row for the standard " + row.standardCode());
      else
        standardRow = found->second;
    }

    const std::string letter(1, row.letter);
    const std::optional<fs::path> drawing = mainDrawingFile(base_, units_, row.seriesCode(), row.drawingName, letter);
    const MarkerColumns& markers = markersOf(drawing, row);
    if (standardRow && markers) checkMarkers(row, database, *standardRow, *drawing, *markers);

    checkPickList(row);

    const std::optional<DrawingNumber> number = DrawingNumber::from(row.drawingNumber);
    const std::optional<fs::path> settings = number ? drawingSettingsFile(base_, units_, *number) : std::nullopt;
    if (!isFile(settings))
      problems_.add(settings ? *settings : drawingSettingsFileNamed(base_, units_, row.drawingNumber),
                    "per-drawing settings file missing");
    else
      bounds_.inside(*settings);

    const std::vector<MaterialLine>* lines = checkPartsList(row);
    if (lines && lists_.unitMasses) checkMasses(row, database, standardRow, *lines);
    if (lines && drawing) checkFixing(row, *drawing, *lines);
    if (lines && lists_.stock) checkStock(row, *lines);

    if (lists_.sortOrder && !lists_.sortOrder->contains(row.drawingNumber))
      problems_.add(gensetsFile(base_, GensetsFile::SortOrder), row.drawingNumber + " is not listed");
  }

 private:
  const Database& databaseOf(const CatalogueRow& row) {
    const std::string key = row.seriesCode() + '/' + row.databaseName;
    auto [at, added] = databases_.try_emplace(key);
    Database& database = at->second;
    if (!added) return database;
    const std::optional<fs::path> file = seriesDatabaseFile(base_, units_, row.seriesCode(), row.databaseName);
    database.file = file ? *file : unitsTreeFolder(base_, units_) / row.seriesCode();
    if (!isFile(file)) {
      problems_.add(database.file, "series database missing");
      return database;
    }
    if (!bounds_.inside(*file)) return database;
    CurrentSupport& support = database.cells;
    support.baseFolder = base_;
    support.unitSystem = units_;
    support.drawingNumber = row.drawingNumber;
    support.databaseName = row.databaseName;
    support.dbTableCount = 1;
    const int before = ui_.readingFile(database.file);
    LoadDataBase(support, ReferenceLists{}, ui_, DatabaseLoad::ReadOnly);
    database.readable = ui_.shown() == before;
    // A rating that does not read is never taken as no limit: the choice by duty passes the standard over.
    if (database.readable)
      for (const UnreadableRating& rating : unreadableRatings(support))
        problems_.add(database.file, rating.standardCode + " has a rating that does not read in column \"" +
                                         rating.column + "\": \"" + rating.cell + "\"");
    for (int r = 2; r <= support.dbRowCount[1]; ++r) database.rowOf[support.dbCells.at(1, r, 1)] = r;
    return database;
  }

  const MarkerColumns& markersOf(const std::optional<fs::path>& file, const CatalogueRow& row) {
    static const MarkerColumns kNone;
    if (!file) return kNone;
    auto [at, added] = markers_.try_emplace(*file);
    if (!added) return at->second;
    if (!isFile(file)) {
      problems_.add(*file, "main drawing missing");
      return at->second;
    }
    if (!bounds_.inside(*file)) return at->second;
    const CurrentSupport support = drawingSupport(row);
    DxfItemList items;
    DrawingTables tables;
    const int before = ui_.readingFile(*file);
    LoadDXF(support, items, ui_);
    parseDrawing(items, tables, ui_);
    if (ui_.shown() != before) return at->second;
    std::set<int> columns;
    for (const DxfLineRecord& line : tables.lines)
      if (line.colour == kColourMarker) columns.insert(MarkerColumn(line.x1, line.x2));
    at->second.emplace(columns.begin(), columns.end());
    std::vector<std::string>& texts = texts_[*file];
    for (const DxfTextRecord& text : tables.texts) texts.push_back(text.text);
    return at->second;
  }

  // The notes of the main drawing and the parts list tell the same fixing.
  void checkFixing(const CatalogueRow& row, const fs::path& drawing, const std::vector<MaterialLine>& lines) {
    const auto texts = texts_.find(drawing);
    if (texts == texts_.end()) return;
    const std::optional<std::string> fault = fixingDisagreement(texts->second, lines);
    if (!fault) return;
    const std::optional<fs::path> list =
        FindPartsListForRow({row.drawingNumber, {}, {}, {}, {}, {}, {}}, lists_.pathFinder, base_, units_);
    if (list) problems_.add(*list, "the drawing " + drawing.filename().string() + ": " + *fault);
  }

  // Every value the sheet places for the standard: a column of the database, filled.
  void checkMarkers(const CatalogueRow& row, const Database& database, int standardRow, const fs::path& drawing,
                    const std::vector<int>& columns) {
    const CurrentSupport& cells = database.cells;
    for (int column : columns) {
      if (column < 1 || column > cells.dbColumnCount) {
        problems_.add(drawing, "a dimension marker names column " + std::to_string(column) + ", but " +
                                   database.file.filename().string() + " has " +
                                   std::to_string(cells.dbColumnCount) + " columns");
        continue;
      }
      if (trimBlanks(cells.dbCells.at(column, standardRow, 1)).empty())
        problems_.add(database.file, row.standardCode() + " has no value in column " + std::to_string(column) +
                                         " (\"" + cells.dbCells.at(column, 1, 1) + "\"), which its main drawing marks");
    }
  }

  void checkPickList(const CatalogueRow& row) {
    const std::optional<fs::path> file = pickListFile(base_, units_, row.seriesCode(), row.drawingName);
    if (!file || !pickListsSeen_.insert(*file).second) return;
    if (!isFile(file)) {
      problems_.add(*file, "pick list missing");
      return;
    }
    if (!bounds_.inside(*file)) return;
    DxfItemList items;
    ui_.readingFile(*file);
    LoadDXFPickList(drawingSupport(row), items, ui_);
  }

  // The lines of the drawing's parts list, each file read and its IDs checked
  // once; nothing when there is no list to read.
  const std::vector<MaterialLine>* checkPartsList(const CatalogueRow& row) {
    const fs::path pathFinderFile = gensetsFile(base_, GensetsFile::PathFinder);
    const std::optional<std::string_view> folder = lists_.pathFinder.folderFor(row.drawingNumber);
    if (!folder) {
      problems_.add(pathFinderFile, row.drawingNumber + " has no parts-list folder");
      return nullptr;
    }
    const ReportRow reportRow{row.drawingNumber, {}, {}, {}, {}, {}, {}};
    const std::optional<fs::path> file = FindPartsListForRow(reportRow, lists_.pathFinder, base_, units_);
    if (!file) {
      problems_.add(pathFinderFile,
                    "the parts-list folder \"" + std::string(*folder) + "\" of " + row.drawingNumber + " names no file");
      return nullptr;
    }
    if (!isFile(file)) {
      problems_.add(*file, "parts list missing");
      return nullptr;
    }
    auto [at, added] = partsLists_.try_emplace(*file);
    std::vector<MaterialLine>& lines = at->second;
    if (!added) return &lines;
    if (!bounds_.inside(*file)) return nullptr;
    ui_.readingFile(*file);
    partsReader_.AddPartsList(reportRow, lines, ui_);
    if (!lists_.materialIds) return &lines;
    for (const MaterialLine& line : lines)
      if (!lists_.materialIds->contains(line.materialId))
        problems_.add(*file, "material ID \"" + line.materialId + "\" is not in " +
                                 std::string(gensetsFileName(GensetsFile::MasterMaterialsIndex)));
    return &lines;
  }

  // Every material of the list has a mass, under the UK names of the tree and
  // under the US names the material list gives them; "SELECTED SIZE" is the
  // drawing's own size, so a list shared by several standards is checked for each.
  void checkMasses(const CatalogueRow& row, const Database& database, std::optional<int> standardRow,
                   const std::vector<MaterialLine>& lines) {
    const std::optional<fs::path> file =
        FindPartsListForRow({row.drawingNumber, {}, {}, {}, {}, {}, {}}, lists_.pathFinder, base_, units_);
    const std::string massFile(gensetsFileName(GensetsFile::UnitMasses));
    for (const MaterialLine& line : lines) {
      if (namesNoMaterial(line) || (lists_.materialIds && !lists_.materialIds->contains(line.materialId))) continue;
      std::vector<std::pair<std::string, std::string>> sizes;  // the size, and under which names
      if (line.size == kSelectedSize) {
        if (!database.readable || !standardRow) continue;  // said with the database
        const std::string& cell = database.cells.dbCells.at(kSelectedSizeColumn, *standardRow, 1);
        if (trimBlanks(cell).empty()) {
          problems_.add(*file, "\"" + line.materialId + "\" of \"SELECTED SIZE\" has no size for " +
                                   row.standardCode() + ": its database holds none in column " +
                                   std::to_string(kSelectedSizeColumn));
          continue;
        }
        sizes.emplace_back(selectedSizeText(cell, units_), std::string());
      } else {
        sizes.emplace_back(line.size, std::string());
        if (lists_.equivalents) {
          std::string us = UsSectionName(line.size, *lists_.equivalents);
          if (us != line.size) sizes.emplace_back(std::move(us), " under US section names");
        }
      }
      for (const auto& [size, names] : sizes)
        if (!lists_.unitMasses->unitMassOf(units_, {line.materialId, size, line.description, line.units}))
          problems_.add(*file, "\"" + line.materialId + "\" " + size + " (" + line.description + ", " + line.units +
                                   ") has no mass in " + massFile + names);
    }
  }

  // Every linear material (MTRS or FT) of the list has stock to be cut from,
  // for its size or for every size of its ID; said once a material.
  void checkStock(const CatalogueRow& row, const std::vector<MaterialLine>& lines) {
    const std::string stockFile(gensetsFileName(GensetsFile::StockLengths));
    for (const MaterialLine& line : lines) {
      if (!isLinearMaterial(line)) continue;
      const std::string size = line.size == kSelectedSize ? std::string() : line.size;
      if (lists_.stock->ruleFor(units_, line.materialId, size)) continue;
      if (!stockReported_.emplace(line.materialId, size).second) continue;
      problems_.add(gensetsFile(base_, GensetsFile::StockLengths),
                    "\"" + line.materialId + "\" " + line.size + " (" + line.description + ", " + line.units +
                        ") of " + row.drawingNumber + " has no stock in " + stockFile + " for " +
                        std::string(unitSystemText(units_)));
    }
  }

  // The record the drawing readers take their file names from.
  CurrentSupport drawingSupport(const CatalogueRow& row) const {
    CurrentSupport support;
    support.baseFolder = base_;
    support.unitSystem = units_;
    support.drawingNumber = row.drawingNumber;
    support.seriesCode = row.seriesCode();
    support.drawingName = row.drawingName;
    support.variantType = std::string("Type_") + row.letter;
    return support;
  }

  const fs::path& base_;
  UnitSystem units_;
  const ProgramLists& lists_;
  ProblemList& problems_;
  TreeBounds bounds_;
  ProblemRecorder ui_;
  ReportPartsReader partsReader_;
  std::map<std::string, Database> databases_;
  std::map<fs::path, MarkerColumns> markers_;
  std::map<fs::path, std::vector<std::string>> texts_;  // of each main drawing read
  std::set<fs::path> pickListsSeen_;
  std::map<fs::path, std::vector<MaterialLine>> partsLists_;
  std::set<std::pair<std::string, std::string>> stockReported_;
};

// Every row of UnitMasses.csv names a unit system, carries a positive mass
// and is the only row of its material.
void checkUnitMassRows(const fs::path& file, const UnitMasses& masses, ProblemList& problems) {
  std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
  for (const UnitMassRow& row : masses.rows()) {
    const std::string what = "\"" + row.materialId + "\" " + row.size +
                             (row.description.empty() ? std::string() : " (" + row.description + ")");
    if (!row.units()) {
      problems.add(file, what + " names no unit system: \"" + row.unitSystem + "\"");
      continue;
    }
    if (!row.value()) problems.add(file, what + ": the mass \"" + row.mass + "\" is not a positive number");
    if (!seen.emplace(std::string(trimBlanks(row.unitSystem)), std::string(trimBlanks(row.materialId)),
                      std::string(trimBlanks(row.size)), std::string(trimBlanks(row.description)))
             .second)
      problems.add(file, what + " is given twice in " + row.unitSystem + "; the first row counts");
  }
}

ProgramLists loadProgramLists(const fs::path& base, ProblemList& problems) {
  ProblemRecorder ui(problems);
  const TreeBounds bounds(base, problems);
  ProgramLists lists;
  if (bounds.inside(gensetsFile(base, GensetsFile::PathFinder))) {
    ui.readingFile(gensetsFile(base, GensetsFile::PathFinder));
    lists.pathFinder = LoadPathFinder(base, ui);
  }

  if (bounds.inside(gensetsFile(base, GensetsFile::MasterMaterialsIndex))) {
    const int before = ui.readingFile(gensetsFile(base, GensetsFile::MasterMaterialsIndex));
    const std::vector<MasterIndexRow> index = LoadSortOrderFileMatList(base, ui);
    if (ui.shown() == before) {
      lists.materialIds.emplace();
      for (const MasterIndexRow& row : index) lists.materialIds->insert(row.materialId);
    }
  }

  if (bounds.inside(gensetsFile(base, GensetsFile::SortOrder))) {
    const int before = ui.readingFile(gensetsFile(base, GensetsFile::SortOrder));
    std::vector<std::string> order = LoadSortOrderFile(base, ui);
    if (ui.shown() == before)
      lists.sortOrder.emplace(std::make_move_iterator(order.begin()), std::make_move_iterator(order.end()));
  }

  if (bounds.inside(gensetsFile(base, GensetsFile::Equivalents))) {
    const int before = ui.readingFile(gensetsFile(base, GensetsFile::Equivalents));
    ReferenceLists equivalents;
    LoadEquivalents(equivalents, base, ui);
    if (ui.shown() == before) lists.equivalents = std::move(equivalents);
  }

  const fs::path massFile = gensetsFile(base, GensetsFile::UnitMasses);
  if (bounds.inside(massFile)) {
    const int before = ui.readingFile(massFile);
    UnitMasses masses = LoadUnitMasses(base, ui);
    if (!masses.present())
      problems.add(massFile, "unit masses missing: no material has a mass");
    else if (ui.shown() == before)
      lists.unitMasses = std::move(masses);
  }
  if (lists.unitMasses) checkUnitMassRows(massFile, *lists.unitMasses, problems);

  const fs::path stockFile = gensetsFile(base, GensetsFile::StockLengths);
  if (bounds.inside(stockFile)) {
    const int before = ui.readingFile(stockFile);
    StockList stock = LoadStockLengths(base, ui);
    if (!stock.present())
      problems.add(stockFile, "stock lengths missing: no linear material can be planned for cutting");
    else if (ui.shown() == before)
      lists.stock = std::move(stock);
  }
  if (lists.stock)
    for (const StockRow& row : lists.stock->rows()) {
      std::string why;
      if (!row.units())
        problems.add(stockFile, "\"" + row.materialId + "\" " + row.size + " names no unit system: \"" + row.unitSystem + "\"");
      else if (!row.rule(&why))
        problems.add(stockFile, "\"" + row.materialId + "\" " + row.size + ": " + why);
    }
  return lists;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A unit tree's folders and files by name; nothing when it could not be read
// whole, which is reported (a tree read in part would call every file after
// the fault missing from the other tree).
std::optional<FolderTree> unitTreeOf(const fs::path& tree, ProblemList& problems) {
  FolderTree read = FolderTree::read(tree);
  if (read.failedAt()) {
    problems.add(tree / *read.failedAt(), "the unit tree cannot be listed from here: " + read.error().message());
    return std::nullopt;
  }
  return read;
}

// Every file of `tree` that `other` does not hold at the same place, names
// compared without regard to letter case as the program finds them. The two
// trees are walked side by side, so the work grows with their entries, not
// with the square of their depth.
void reportFilesWithoutCounterpart(const fs::path& root, const FolderTree& tree, const FolderTree& other,
                                   UnitSystem otherUnits, ProblemList& problems) {
  const std::vector<FolderTree::Entry>& entries = tree.entries();
  const std::vector<FolderTree::Entry>& otherEntries = other.entries();
  const std::string fault = "has no counterpart in " + unitsTreeName(otherUnits);
  // A folder of the tree and its counterpart, if any.
  std::vector<std::pair<std::size_t, std::optional<std::size_t>>> folders = {{0, 0}};
  while (!folders.empty()) {
    const auto [folder, counterpart] = folders.back();
    folders.pop_back();
    std::map<std::string, std::size_t> otherChildren;  // lower-case name with the kind -> entry
    if (counterpart)
      for (std::size_t child : otherEntries[*counterpart].children)
        otherChildren.emplace(lowerCase(otherEntries[child].name) + (otherEntries[child].folder ? "/" : ""), child);
    for (std::size_t child : entries[folder].children) {
      const FolderTree::Entry& entry = entries[child];
      auto found = otherChildren.find(lowerCase(entry.name) + (entry.folder ? "/" : ""));
      const std::optional<std::size_t> match =
          found == otherChildren.end() ? std::nullopt : std::optional<std::size_t>(found->second);
      if (entry.folder)
        folders.emplace_back(child, match);
      else if (!match)
        problems.add(root / tree.relativePath(child), fault);
    }
  }
}

void compareLayouts(const fs::path& base, ProblemList& problems) {
  const fs::path metricRoot = unitsTreeFolder(base, UnitSystem::Metric);
  const fs::path inchesRoot = unitsTreeFolder(base, UnitSystem::Inches);
  const std::optional<FolderTree> metric = unitTreeOf(metricRoot, problems);
  const std::optional<FolderTree> inches = unitTreeOf(inchesRoot, problems);
  if (!metric || !inches) return;
  reportFilesWithoutCounterpart(metricRoot, *metric, *inches, UnitSystem::Inches, problems);
  reportFilesWithoutCounterpart(inchesRoot, *inches, *metric, UnitSystem::Metric, problems);
}

}  // namespace

std::vector<CatalogueProblem> CheckCatalogue(const fs::path& baseFolder) {
  ProblemList problems;
  const ProgramLists lists = loadProgramLists(baseFolder, problems);
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    TreeCheck tree(baseFolder, units, lists, problems);
    for (const CatalogueRow& row : Catalogue::instance().rows()) tree.check(row);
  }
  compareLayouts(baseFolder, problems);
  return problems.take();
}

}  // namespace korvath
