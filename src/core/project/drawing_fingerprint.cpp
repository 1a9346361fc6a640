#include "project/drawing_fingerprint.h"

#include "drawing/recording_surface.h"
#include "export/export_writer.h"
#include "ground/content_digest.h"
#include "print/printing.h"

namespace korvath {

std::optional<std::string> DrawingFingerprint(const CurrentSupport& support, const ReferenceLists& references,
                                              UserInterface& ui) {
  CurrentSupport neutral = support;
  neutral.outputDrawingNumber.clear();
  neutral.outputRevision.clear();
  constexpr std::string_view kNoMoment;

  ReferenceLists exportReferences = references;
  const std::optional<std::string> dxf = ExportDxfBytes(neutral, exportReferences, ui, kNoMoment);
  if (!dxf) return std::nullopt;

  // The page as the print page is painted: the same calls reach the PDF.
  RecordingSurface page;
  ReferenceLists pageReferences = references;
  PrinterSettings unused;
  PrintContext context{neutral, unused, pageReferences, ui, std::string(kNoMoment)};
  ComposePrintPage(page, false, context);

  ContentDigest digest;
  digest.add(*dxf);
  digest.add(dumpCalls(page.calls()));
  return digest.hex();
}

}  // namespace korvath
