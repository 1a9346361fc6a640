#include "paint/pdf_file.h"

#include <unistd.h>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <string_view>

#include "ground/pdf_check.h"
#include "ground/temporary_files.h"

namespace korvath {
namespace {

// Qt stamps a PDF with the moment it was written, in its information
// dictionary near the start, in local time with the zone's offset
// ("20231114231320+01'00'") or with "Z" in UTC. A given date replaces it in
// place, always in UTC, so every time zone gives the same date; where Qt's
// text was longer, blanks after the closing parenthesis fill its room, so the
// file's offsets stay right. False when it could not be written.
bool stampCreationDate(int descriptor, std::time_t when) {
  std::string head(4096, '\0');
  const ssize_t got = ::pread(descriptor, head.data(), head.size(), 0);
  if (got <= 0) return true;
  head.resize(static_cast<std::size_t>(got));
  constexpr std::string_view kKey = "/CreationDate (D:";
  const std::size_t at = head.find(kKey);
  if (at == std::string::npos) return true;
  const std::size_t start = at + kKey.size();
  const std::size_t end = head.find(')', start);
  if (end == std::string::npos) return true;
  std::tm utc{};
  gmtime_r(&when, &utc);
  char date[32];
  const std::size_t length = std::strftime(date, sizeof date, "%Y%m%d%H%M%SZ", &utc);
  if (length == 0 || length > end - start) return true;
  std::string text(date, length);
  text += ')';
  text.append(end - start - length, ' ');
  return ::pwrite(descriptor, text.data(), text.size(), static_cast<off_t>(start)) == static_cast<ssize_t>(text.size());
}

}  // namespace

std::optional<std::string> writeWholePdf(const std::filesystem::path& file, const PdfFileSettings& settings,
                                         const std::function<bool(QPdfWriter& writer)>& paint) {
  TemporaryFile temporary(file);
  if (temporary.path().empty()) return temporary.error().message();
  QFile device;
  if (!device.open(temporary.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    return device.errorString().toStdString();
  bool painted = false;
  {
    QPdfWriter writer(&device);
    writer.setResolution(settings.resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Korvath"));
    writer.setTitle(QString::fromStdString(settings.title));
    painted = paint(writer);
  }
  // Qt says nothing when its writes fail; the device remembers the first failure.
  const bool flushed = device.flush();
  if (device.error() != QFileDevice::NoError) return device.errorString().toStdString();
  if (!flushed) return "the PDF could not be written out";
  device.close();
  if (!painted) return "the PDF could not be painted";
  if (settings.creationDate && !stampCreationDate(temporary.descriptor(), *settings.creationDate))
    return std::error_code(errno, std::generic_category()).message();
  if (const std::error_code error = temporary.close()) return error.message();
  if (std::optional<std::string> incomplete = incompletePdf(temporary.path())) return *incomplete;
  if (const std::error_code error = temporary.putInPlace()) return error.message();
  return std::nullopt;
}

}  // namespace korvath
