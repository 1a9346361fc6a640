#include "project/drawing_fingerprint.h"

#include <charconv>
#include <string_view>
#include <variant>

#include "drawing/recording_surface.h"
#include "ground/content_digest.h"
#include "print/printing.h"

namespace korvath {
namespace {

// The page's drawing calls go into the digest with their values, each call
// opened by its kind and each text by its length, so that no two different
// pages feed the same bytes.
class CallFeed {
 public:
  // asText: values as written text; otherwise their bytes in memory, as
  // registers written before the files' digests were kept have them.
  CallFeed(ContentDigest& digest, bool asText) : digest_(digest), asText_(asText) {}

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
    if (!asText_) return bytes(&value, sizeof value);
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    std::string_view written(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
    if (written == "-0.000") written = "0.000";
    bytes(written.data(), written.size());
    return kind(';');
  }
  CallFeed& operator<<(int value) {
    if (!asText_) return bytes(&value, sizeof value);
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
    if (asText_) *this << static_cast<int>(text.size());
    else *this << static_cast<double>(text.size());
    return bytes(text.data(), text.size());
  }

  ContentDigest& digest_;
  bool asText_;
};

}  // namespace

std::optional<DrawingFingerprints> DrawingFingerprintsOf(const CurrentSupport& support,
                                                        const ReferenceLists& references, UserInterface& ui) {
  ReferenceLists exportReferences = references;
  const std::optional<ExportDrawing> prepared = PrepareExportDrawing(support, exportReferences, ui);
  if (!prepared) return std::nullopt;
  return DrawingFingerprintsOf(support, *prepared, references, ui);
}

DrawingFingerprints DrawingFingerprintsOf(const CurrentSupport& support, const ExportDrawing& prepared,
                                          const ReferenceLists& references, UserInterface& ui) {
  CurrentSupport neutral = support;
  neutral.outputDrawingNumber.clear();
  neutral.outputRevision.clear();
  constexpr std::string_view kNoMoment;

  ContentDigest digest, earlier;
  const std::string exported = stampedExportBytes(prepared, neutral, kNoMoment);
  digest.add(exported);
  earlier.add(exported);

  // The page as the print page is painted: the same calls reach the PDF.
  RecordingSurface page;
  ReferenceLists pageReferences = references;
  PrinterSettings unused;
  PrintContext context{neutral, unused, pageReferences, ui, std::string(kNoMoment)};
  ComposePrintPage(page, false, context);
  CallFeed feed(digest, true), earlierFeed(earlier, false);
  for (const RecordedCall& call : page.calls()) {
    std::visit(feed, call);
    std::visit(earlierFeed, call);
  }
  return {digest.hex(), earlier.hex()};
}

std::optional<std::string> DrawingFingerprint(const CurrentSupport& support, const ReferenceLists& references,
                                              UserInterface& ui) {
  std::optional<DrawingFingerprints> both = DrawingFingerprintsOf(support, references, ui);
  if (!both) return std::nullopt;
  return std::move(both->current);
}

std::string DrawingFingerprint(const CurrentSupport& support, const ExportDrawing& prepared,
                               const ReferenceLists& references, UserInterface& ui) {
  return DrawingFingerprintsOf(support, prepared, references, ui).current;
}

}  // namespace korvath
