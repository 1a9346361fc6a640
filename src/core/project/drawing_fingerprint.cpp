#include "project/drawing_fingerprint.h"

#include <charconv>
#include <string_view>
#include <variant>

#include "drawing/recording_surface.h"
#include "ground/content_digest.h"
#include "print/printing.h"

namespace korvath {
namespace {

// The page's drawing calls go into the digest as their values written out,
// each call opened by its kind and each text by its length, so that no two
// different pages feed the same bytes.
class CallFeed {
 public:
  explicit CallFeed(ContentDigest& digest) : digest_(digest) {}

  void operator()(const RecordedLine& l) { kind('L') << l.x1 << l.y1 << l.x2 << l.y2 << l.colour << l.dash << l.width; }
  void operator()(const RecordedArc& a) {
    kind('A') << a.centreX << a.centreY << a.radius << a.startAngle << a.endAngle << a.aspect << a.colour << a.dash;
  }
  void operator()(const RecordedRect& r) { kind('R') << r.x1 << r.y1 << r.x2 << r.y2 << r.colour; }
  void operator()(const RecordedPoint& p) { kind('P') << p.x << p.y << p.colour; }
  void operator()(const RecordedText& t) { kind('T') << t.x << t.y << t.font << t.size << t.bold << t.colour << t.text; }

 private:
  CallFeed& kind(char k) { return bytes(&k, 1); }
  CallFeed& bytes(const void* data, std::size_t size) {
    digest_.add(std::string_view(static_cast<const char*>(data), size));
    return *this;
  }
  // Values go in as text, rounded as a page file writes them, so that another
  // compiler or processor, whose last bits of a double may differ, gives the
  // same fingerprint; each closed by a separator.
  CallFeed& operator<<(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    std::string_view written(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
    if (written == "-0.000") written = "0.000";
    bytes(written.data(), written.size());
    return kind(';');
  }
  CallFeed& operator<<(int value) {
    const std::string text = std::to_string(value);
    bytes(text.data(), text.size());
    return kind(';');
  }
  CallFeed& operator<<(bool value) { return kind(value ? '1' : '0'); }
  CallFeed& operator<<(DashStyle dash) { return *this << static_cast<int>(dash); }
  CallFeed& operator<<(Rgb colour) {
    const char rgb[3] = {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue)};
    return bytes(rgb, sizeof rgb);
  }
  CallFeed& operator<<(const std::string& text) {
    *this << static_cast<int>(text.size());
    return bytes(text.data(), text.size());
  }

  ContentDigest& digest_;
};

}  // namespace

std::optional<std::string> DrawingFingerprint(const CurrentSupport& support, const ReferenceLists& references,
                                              UserInterface& ui) {
  ReferenceLists exportReferences = references;
  const std::optional<ExportDrawing> prepared = PrepareExportDrawing(support, exportReferences, ui);
  if (!prepared) return std::nullopt;
  return DrawingFingerprint(support, *prepared, references, ui);
}

std::string DrawingFingerprint(const CurrentSupport& support, const ExportDrawing& prepared,
                               const ReferenceLists& references, UserInterface& ui) {
  CurrentSupport neutral = support;
  neutral.outputDrawingNumber.clear();
  neutral.outputRevision.clear();
  constexpr std::string_view kNoMoment;

  ContentDigest digest;
  digest.add(stampedExportBytes(prepared, neutral, kNoMoment));

  // The page as the print page is painted: the same calls reach the PDF.
  RecordingSurface page;
  ReferenceLists pageReferences = references;
  PrinterSettings unused;
  PrintContext context{neutral, unused, pageReferences, ui, std::string(kNoMoment)};
  ComposePrintPage(page, false, context);
  CallFeed feed(digest);
  for (const RecordedCall& call : page.calls()) std::visit(feed, call);
  return digest.hex();
}

}  // namespace korvath
