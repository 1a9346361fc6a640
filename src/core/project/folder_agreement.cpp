/*
 * Checks a project folder against its register lines. strayDrawingFiles builds the set of names
 * that lines not withdrawn give their files, and lists the drawing-shaped files of the folder
 * outside that set. folderDisagreements walks the lines once to find identities and numbers given
 * twice and files missing or altered. It then adds the stray files and any leftovers of a run, one
 * text for each disagreement. A folder that cannot be listed yields no findings about its files.
 */
#include "project/folder_agreement.h"

#include <algorithm>
#include <map>
#include <set>

#include "project/issued_files.h"
#include "project/register_journal.h"

namespace fs = std::filesystem;

namespace korvath {

bool isDrawingFileName(const std::string& name) {
  if (!name.ends_with(".dxf") && !name.ends_with(".pdf")) return false;
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  // The name needs three or more leading digits, a dash, and at least one character before the
  // four-character extension: "012-A.pdf" passes, while "12-A.pdf" and "012-.pdf" do not.
  return digits >= 3 && digits + 1 < name.size() - 4 && name[digits] == '-';
}

std::vector<std::string> strayDrawingFiles(const fs::path& folder, const std::vector<RegisterLine>& lines) {
  std::set<std::string> named;
  for (const RegisterLine& line : lines)
    if (line.status != IssueStatus::Withdrawn)
      for (std::string_view extension : kIssuedExtensions)
        named.insert(issuedFileStem(line) + std::string(extension));
  std::vector<std::string> stray;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (isDrawingFileName(name) && !named.count(name)) stray.push_back(name);
  }
  // Sorted so that the list does not depend on the order the directory yields.
  std::sort(stray.begin(), stray.end());
  return stray;
}

std::vector<std::string> folderDisagreements(const fs::path& folder, const std::vector<RegisterLine>& lines) {
  std::vector<std::string> found;
  std::map<DrawingIdentity, std::string> supports;
  std::map<std::string, std::string> numbers;  // drawing number: support number
  for (const RegisterLine& line : lines) {
    const std::string text = "item " + std::to_string(line.item) + " " + line.identity.supportNumber + " " +
                             line.drawingNumber + " REV " + line.revision;
    if (const auto [at, added] = supports.emplace(line.identity, line.drawingNumber); !added)
      found.push_back(text + ": the same support as drawing " + at->second);
    // A repeated number is let pass only when it equals this line's support number and the first
    // line's support number as well; any other repeat is reported.
    if (const auto [at, added] = numbers.emplace(line.drawingNumber, line.identity.supportNumber);
        !added && !(line.drawingNumber == line.identity.supportNumber && at->second == line.drawingNumber))
      found.push_back(text + ": its number is given twice");
    if (line.status == IssueStatus::Withdrawn) continue;
    if (std::optional<std::string> problem = issuedFilesProblem(folder, line)) found.push_back(text + ": " + *problem);
  }
  for (const std::string& name : strayDrawingFiles(folder, lines)) found.push_back(name + ": in no line of the register");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name == kJournalFileName || name.starts_with(".korvath-batch-") || name.ends_with(".moving"))
      found.push_back(name + ": left by a run");
  }
  return found;
}

}  // namespace korvath
