#pragma once
// Whole-file reads and writes: files are opened, read or written completely,
// and closed within one operation. Reads take only regular files, up to a
// limit for each kind of file far above any real one, so a device, a pipe or
// an endless file is refused instead of blocking or filling the memory.
// Writes replace the file atomically and keep the old file on any failure.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvath {

// What a file holds, for the size it may have.
enum class FileKind {
  Settings,  // one-value settings files, counters, recent files: 1 MiB
  List,      // reference lists, support lists, path finder, sort order, master index, parts lists: 16 MiB
  Database,  // series databases: 16 MiB
  Drawing,   // DXF drawings: 64 MiB
  Report,    // project report files: 256 MiB
  Document,  // the about window's texts: 4 MiB
};

// The largest file of a kind that is read.
std::size_t fileSizeLimit(FileKind kind);

// The file's bytes, or nothing when it is not a regular file, is larger than
// its kind allows, or cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, FileKind kind);

// Why readWholeFile gives nothing for the file, for a message: "not a
// regular file", "too large: <n> bytes, above the <limit> limit for a
// <kind>", or the system's reason ("No such file or directory"). Empty when
// the file can be read.
std::string unreadableFileReason(const std::filesystem::path& path, FileKind kind);

// The error of a write whose target is there but is no regular file (a
// folder, a named pipe, a device): its message is "not a regular file".
std::error_code notARegularFileError();

// Replaces the file with the given bytes. The bytes go to a temporary file in
// the same folder first, which takes the place of the old file only when it
// is complete, so a failed write never leaves a half-written file and the old
// one stays as it was. A file marked read-only (no write permission for its
// owner) is not replaced, nor anything that is no regular file; a replaced
// file keeps its permissions. An interruption removes the temporary. Parent
// folders are not created. Returns the error, empty on success.
std::error_code writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvath
