#pragma once
// A PDF file painted by Qt and put in place only when whole: Qt writes into a
// hidden temporary file beside the target, which is checked (every byte
// written, the trailer and %%EOF at its end) and then renamed over the
// target. On any failure nothing is left under either name, and Qt's own
// silence about write errors (a full disk) is made up for by the checks.
#include <QPdfWriter>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace korvath {

struct PdfFileSettings {
  std::string title;
  int resolution = 1200;  // a printer's high resolution
  // The document's creation date; the moment of writing when not given.
  std::optional<std::time_t> creationDate;
};

// Paints the document with `paint` (false when it could not) on an A4
// portrait writer without margins and puts it in place as `file`. Nothing
// when written; otherwise why not, in the system's words where it has them
// ("No space left on device").
std::optional<std::string> writeWholePdf(const std::filesystem::path& file, const PdfFileSettings& settings,
                                         const std::function<bool(QPdfWriter& writer)>& paint);

}  // namespace korvath
