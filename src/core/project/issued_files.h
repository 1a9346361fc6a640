#pragma once
// The files a project folder holds for each issued drawing, and where they
// go when a drawing is re-issued or withdrawn: <item>-<drawing no>.dxf and
// .pdf in the folder, superseded/<item>-<drawing no>-REV-<rev>.dxf and .pdf
// once a later revision or the withdrawal replaces them.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ground/file_digest_cache.h"
#include "project/drawing_register.h"

namespace korvath {

inline constexpr std::string_view kSupersededFolder = "superseded";
inline constexpr std::array<std::string_view, 2> kIssuedExtensions = {".dxf", ".pdf"};
// The digests of the issued files as a run last checked them (ground/file_digest_cache.h):
// a cache, whose loss only makes the next run read every kept file.
inline constexpr std::string_view kDigestCacheFileName = ".register-digests";

// The item as the file names have it: three digits at least ("007").
std::string itemText(std::size_t item);

// A file-name part of only letters, digits, '-', '_' and '.', never starting
// with '.': a drawing number may hold anything a counter file held.
std::string fileNamePart(std::string_view text);

// "<item>-<drawing no>", the name of a drawing's files without extension.
std::string issuedFileStem(std::size_t item, std::string_view drawingNumber);
std::string issuedFileStem(const RegisterLine& line);

// The drawing's file of that extension in the project folder.
std::filesystem::path issuedFile(const std::filesystem::path& folder, const RegisterLine& line,
                                 std::string_view extension);
// Where that file goes once it is superseded: superseded/<stem>-REV-<rev><extension>.
std::filesystem::path supersededFile(const std::filesystem::path& folder, const RegisterLine& line,
                                     std::string_view extension);

// Both of the drawing's files are in the folder.
bool issuedFilesPresent(const std::filesystem::path& folder, const RegisterLine& line);

// What is wrong with the drawing's files in the folder: a file missing, or
// one whose SHA-256 is not the register's (truncated, damaged or edited since
// its issue); nothing when both are as issued. A line without digests (a
// register written before they were kept) asks only that both are there.
std::optional<std::string> issuedFilesProblem(const std::filesystem::path& folder, const RegisterLine& line);
// The same with the files' digests from the cache (ground/file_digest_cache.h).
std::optional<std::string> issuedFilesProblem(const std::filesystem::path& folder, const RegisterLine& line,
                                              FileDigestCache& digests);

// The SHA-256 the register keeps of the drawing's file of that extension.
const std::string& issuedDigest(const RegisterLine& line, std::string_view extension);

// Moves the drawing's files into superseded/: a re-issue moves them before
// its new files are written, a withdrawal for good. A file that is not there
// is passed over. A superseded file of the same name is never replaced: the
// files in the folder then came from a run that stopped half way, after it
// had moved the issued ones aside, and they go beside it as "~2", "~3"...
std::error_code moveToSuperseded(const std::filesystem::path& folder, const RegisterLine& line);

// Moves the files that moveToSuperseded last took from `line` back into the
// folder under the names of `target`: a re-issue that failed keeps what was issued.
std::error_code restoreFromSuperseded(const std::filesystem::path& folder, const RegisterLine& line,
                                      const RegisterLine& target);

// Puts the files of `line` back under the names of `target`, each from where
// it is: still under its own name, or the last of its revision moved into
// superseded/. A file already under the target's name is left as it is:
// what a re-issue stopped at any point needs to be rolled back.
std::error_code takeBackIssuedFiles(const std::filesystem::path& folder, const RegisterLine& line,
                                    const RegisterLine& target);

// A drawing whose files change name, its item having moved.
struct IssuedFilesMove {
  RegisterLine from;
  RegisterLine to;
};

// Renames the files of every move. Names can swap between drawings (with
// support numbers two drawings can share a number), so every file goes to a
// temporary name first (".<name>.moving"); `staged` is called when all are
// there, before any takes its new name. A file that is not there is passed over.
std::error_code moveIssuedFiles(const std::filesystem::path& folder, const std::vector<IssuedFilesMove>& moves,
                                const std::function<void()>& staged = {});

// Fills in the digests of the line's files where the line has none (a
// register written before they were kept), from the files in the folder.
void recordMissingDigests(const std::filesystem::path& folder, RegisterLine& line);

}  // namespace korvath
