/*
 * Locates and reads the generated sample tree for the data-generator tests. Path helpers resolve
 * folders under the build's sample data location, readValues returns a file's values in order, and
 * readDatabase parses a series database into a SampleDatabase. readDatabase takes the column count
 * from the first field, skips the rest of that header, then reads rows of exactly that many
 * values. It sets readable only after every check passes; any failure leaves a problem text
 * instead.
 */
#include "sample_tree_reader.h"

#include "catalogue/catalogue_table.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"

namespace korvath::sample {

std::filesystem::path programFolder() { return std::filesystem::path(KORVATH_SAMPLE_DATA).parent_path(); }
std::filesystem::path unitTree(const std::string& units) { return std::filesystem::path(KORVATH_SAMPLE_DATA) / ("DATA_" + units); }
std::filesystem::path gensetsFile(const std::string& name) {
  return std::filesystem::path(KORVATH_SAMPLE_DATA) / "GENSETS" / name;
}

// A missing file gives an empty list, so callers see no values rather than an error.
std::vector<std::string> readValues(const std::filesystem::path& file) {
  std::vector<std::string> values;
  std::optional<std::string> content = readWholeFile(file, FileKind::Report);
  if (!content) return values;
  ValueReader reader(*content);
  while (!reader.atEnd()) {
    std::optional<std::string_view> value = reader.next();
    if (!value) break;
    values.emplace_back(*value);
  }
  return values;
}

// Series 7 gives PS-07/PS-07-01/PS-07-01.csv inside the tree.
std::filesystem::path databasePath(const std::filesystem::path& tree, int series) {
  const std::string code = "PS-" + twoDigits(series);
  return tree / code / (code + "-01") / (code + "-01.csv");
}

// Returns a 1-based column number matched against rows[0], or 0 when the title or the rows are
// absent.
int SampleDatabase::column(const std::string& title) const {
  if (rows.empty()) return 0;
  for (std::size_t c = 0; c < rows[0].size(); ++c)
    if (rows[0][c] == title) return static_cast<int>(c) + 1;
  return 0;
}

// Starts at 1 because rows[0] is treated as the title row.
const std::vector<std::string>* SampleDatabase::row(const std::string& standardCode) const {
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r][0] == standardCode) return &rows[r];
  return nullptr;
}

SampleDatabase readDatabase(const std::filesystem::path& tree, int series) {
  SampleDatabase db;
  std::optional<std::string> content = readWholeFile(databasePath(tree, series), FileKind::Report);
  if (!content) {
    db.problem = "missing";
    return db;
  }
  ValueReader reader(*content);
  std::optional<std::string_view> first = reader.next();
  // Adding 0.5 before truncation rounds positive counts: "12.6" gives 13.1, so 13 columns.
  db.columnCount = first ? static_cast<int>(LeadingNumber(*first) + 0.5) : 0;
  if (db.columnCount < 2 || db.columnCount > 40) {
    db.problem = "column count " + std::to_string(db.columnCount);
    return db;
  }
  // The count itself was the first of the header's columnCount fields, so labels 2 to columnCount
  // remain.
  for (int label = 2; label <= db.columnCount; ++label)
    if (!reader.next()) {
      db.problem = "labels run out";
      return db;
    }
  while (!reader.atEnd()) {
    std::vector<std::string> row;
    for (int c = 1; c <= db.columnCount; ++c) {
      std::optional<std::string_view> value = reader.next();
      if (!value) {
        db.problem = "file ends inside row " + std::to_string(db.rows.size() + 1);
        return db;
      }
      row.emplace_back(*value);
    }
    // An empty first cell would make the row unreachable by row(), so it stops the read.
    if (row[0].empty()) {
      db.problem = "a row without its standard code";
      return db;
    }
    db.rows.push_back(std::move(row));
  }
  if (db.rows.size() < 2 || db.rows.size() > 1000) {
    db.problem = "row count " + std::to_string(db.rows.size());
    return db;
  }
  db.readable = true;
  return db;
}

// Keys are paths relative to the folder with forward slashes; an unreadable file maps to empty
// bytes.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).generic_string()] = readWholeFile(entry.path(), FileKind::Report).value_or("");
  return files;
}

}  // namespace korvath::sample
