/*
 * Names and moves a drawing's issued files. A stem is the item padded to three digits, a dash, and
 * the drawing number with unsafe characters replaced. A superseded file lives in the superseded
 * folder and adds "-REV-", the revision, and "~n" for later files under that revision. The move
 * functions stop at the first failed rename. The check functions compare files with the digests
 * the register line keeps.
 */
#include "project/issued_files.h"

#include "ground/file_digest.h"

namespace fs = std::filesystem;

namespace korvath {
namespace {

bool isPlainNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// Renames the file of each extension from its name in `from` to its name in
// `to`, passing over a file that is not there.
template <class From, class To>
std::error_code renameEach(const From& from, const To& to) {
  std::error_code error;
  for (std::string_view extension : kIssuedExtensions) {
    const fs::path file = from(extension);
    // A file missing for this extension is passed over, so a drawing with only one of its files
    // still moves that one.
    if (!fs::is_regular_file(file, error)) continue;
    fs::rename(file, to(extension), error);
    if (error) return error;
  }
  return {};
}

}  // namespace

std::string itemText(std::size_t item) {
  std::string text = std::to_string(item);
  // Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

std::string fileNamePart(std::string_view text) {
  std::string part;
  for (char c : text) part += isPlainNameCharacter(c) ? c : '_';
  // A leading underscore keeps the part from being empty or starting with a dot: "" gives "_", and
  // ".x" gives "_.x".
  if (part.empty() || part.front() == '.') part.insert(part.begin(), '_');
  return part;
}

std::string issuedFileStem(std::size_t item, std::string_view drawingNumber) {
  return itemText(item) + "-" + fileNamePart(drawingNumber);
}

std::string issuedFileStem(const RegisterLine& line) { return issuedFileStem(line.item, line.drawingNumber); }

fs::path issuedFile(const fs::path& folder, const RegisterLine& line, std::string_view extension) {
  return folder / (issuedFileStem(line) + std::string(extension));
}

fs::path supersededFile(const fs::path& folder, const RegisterLine& line, std::string_view extension) {
  return folder / kSupersededFolder /
         (issuedFileStem(line) + "-REV-" + fileNamePart(line.revision) + std::string(extension));
}

namespace {

// The superseded file's name, and "~2", "~3"... before the extension for the
// files that came after it under the same revision.
fs::path supersededVariant(const fs::path& folder, const RegisterLine& line, std::string_view extension, int n) {
  if (n == 1) return supersededFile(folder, line, extension);
  return folder / kSupersededFolder /
         (issuedFileStem(line) + "-REV-" + fileNamePart(line.revision) + "~" + std::to_string(n) +
          std::string(extension));
}

// The first name of the revision's superseded file that no file has yet.
fs::path freeSupersededFile(const fs::path& folder, const RegisterLine& line, std::string_view extension) {
  std::error_code error;
  int n = 1;
  while (fs::exists(supersededVariant(folder, line, extension, n), error)) ++n;
  return supersededVariant(folder, line, extension, n);
}

// The last superseded file of the revision: the one moved aside most recently.
fs::path lastSupersededFile(const fs::path& folder, const RegisterLine& line, std::string_view extension) {
  std::error_code error;
  int n = 1;
  while (fs::exists(supersededVariant(folder, line, extension, n + 1), error)) ++n;
  return supersededVariant(folder, line, extension, n);
}

}  // namespace

bool issuedFilesPresent(const fs::path& folder, const RegisterLine& line) {
  std::error_code error;
  for (std::string_view extension : kIssuedExtensions)
    if (!fs::is_regular_file(issuedFile(folder, line, extension), error)) return false;
  return true;
}

const std::string& issuedDigest(const RegisterLine& line, std::string_view extension) {
  return extension == ".dxf" ? line.dxfDigest : line.pdfDigest;
}

std::optional<std::string> issuedFilesProblem(const fs::path& folder, const RegisterLine& line) {
  FileDigestCache unremembered;
  return issuedFilesProblem(folder, line, unremembered);
}

std::optional<std::string> issuedFilesProblem(const fs::path& folder, const RegisterLine& line,
                                              FileDigestCache& digests) {
  std::error_code error;
  std::string problem;
  for (std::string_view extension : kIssuedExtensions) {
    const fs::path file = issuedFile(folder, line, extension);
    const std::string name = file.filename().string();
    if (!fs::is_regular_file(file, error)) {
      problem += (problem.empty() ? "" : "; ") + name + " is missing";
      continue;
    }
    const std::string& issued = issuedDigest(line, extension);
    // A line with no recorded digest is checked only for presence; the digest comes from the cache
    // passed in.
    if (!issued.empty() && digests.digestOf(file) != issued)
      problem += (problem.empty() ? "" : "; ") + name + " is not as issued (damaged or edited)";
  }
  if (problem.empty()) return std::nullopt;
  return problem;
}

std::error_code moveToSuperseded(const fs::path& folder, const RegisterLine& line) {
  std::error_code error;
  // The superseded folder is made first; a file already moved aside under the same revision stays,
  // and the new one takes the next free variant.
  fs::create_directories(folder / kSupersededFolder, error);
  if (error) return error;
  return renameEach([&](std::string_view extension) { return issuedFile(folder, line, extension); },
                    [&](std::string_view extension) { return freeSupersededFile(folder, line, extension); });
}

// Brings back the line's most recently superseded files under the target's names, so the last
// moveToSuperseded is reversed.
std::error_code restoreFromSuperseded(const fs::path& folder, const RegisterLine& line, const RegisterLine& target) {
  return renameEach([&](std::string_view extension) { return lastSupersededFile(folder, line, extension); },
                    [&](std::string_view extension) { return issuedFile(folder, target, extension); });
}

std::error_code takeBackIssuedFiles(const fs::path& folder, const RegisterLine& line, const RegisterLine& target) {
  std::error_code error;
  for (std::string_view extension : kIssuedExtensions) {
    const fs::path to = issuedFile(folder, target, extension);
    // A target file already in place is kept. Otherwise the source is the line's issued file, else
    // its most recently superseded one, else nothing moves for that extension.
    if (fs::is_regular_file(to, error)) continue;
    fs::path from = issuedFile(folder, line, extension);
    if (!fs::is_regular_file(from, error)) from = lastSupersededFile(folder, line, extension);
    if (!fs::is_regular_file(from, error)) continue;
    fs::rename(from, to, error);
    if (error) return error;
  }
  return {};
}

void recordMissingDigests(const fs::path& folder, RegisterLine& line) {
  for (std::string_view extension : kIssuedExtensions) {
    std::string& digest = extension == ".dxf" ? line.dxfDigest : line.pdfDigest;
    // Only empty digests are filled; a file that cannot be hashed leaves the digest empty.
    if (digest.empty()) digest = fileDigestHex(issuedFile(folder, line, extension)).value_or("");
  }
}

std::error_code moveIssuedFiles(const fs::path& folder, const std::vector<IssuedFilesMove>& moves,
                                const std::function<void()>& staged) {
  struct Step {
    fs::path temporary, target;
  };
  std::vector<Step> steps;
  std::error_code error;
  // Every file leaves its name before any file takes a new one, so a target that is another move's
  // source is never overwritten: swapping items 1 and 2 first parks both, then places both.
  for (const IssuedFilesMove& move : moves) {
    for (std::string_view extension : kIssuedExtensions) {
      const fs::path file = issuedFile(folder, move.from, extension);
      if (!fs::is_regular_file(file, error)) continue;
      // A hidden name no drawing's file can have.
      std::string hidden = ".";
      hidden += file.filename().string();
      hidden += ".moving";
      const fs::path temporary = folder / hidden;
      fs::rename(file, temporary, error);
      if (error) return error;
      steps.push_back({temporary, issuedFile(folder, move.to, extension)});
    }
  }
  // staged runs between the two phases, while every moved file is under its hidden name.
  if (staged) staged();
  for (const Step& step : steps) {
    // A failed rename here leaves the remaining files under their ".moving" names, which
    // folderDisagreements reports as left by a run.
    fs::rename(step.temporary, step.target, error);
    if (error) return error;
  }
  return {};
}

}  // namespace korvath
