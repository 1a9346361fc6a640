#pragma once
// The fingerprint of a drawing's content: the DXF file the export writes and
// the print page as the page composition draws it, both made without what
// changes from issue to issue though the drawing does not (the DATE/TIME
// stamp, and the drawing number and revision the register hands out). Any
// change of the data tree, the row's lengths, quantity or note, the units or
// the sections that alters the drawing or its page alters the fingerprint.
#include <optional>
#include <string>

#include "data/reference_lists.h"
#include "export/export_writer.h"
#include "ground/current_support.h"
#include "ground/user_interface.h"

namespace korvath {

// The fingerprint, and the one a register written before the files' digests
// were kept holds: it took the page's values as their bytes in memory, which
// another compiler or processor may change in the last bits, where the
// fingerprint now takes them as written text. A drawing of such a register
// is compared by the earlier one, once.
struct DrawingFingerprints {
  std::string current;
  std::string earlier;
};
std::optional<DrawingFingerprints> DrawingFingerprintsOf(const CurrentSupport& support,
                                                        const ReferenceLists& references, UserInterface& ui);
DrawingFingerprints DrawingFingerprintsOf(const CurrentSupport& support, const ExportDrawing& prepared,
                                          const ReferenceLists& references, UserInterface& ui);

// Of the drawing set up in the record, its output fields confirmed as for
// the export. Nothing when its main drawing cannot be read (reported as the
// export reports it).
std::optional<std::string> DrawingFingerprint(const CurrentSupport& support, const ReferenceLists& references,
                                              UserInterface& ui);

// The same for a drawing whose export is prepared already (PrepareExportDrawing
// of the same record): a run that writes the drawing reads its files once.
std::string DrawingFingerprint(const CurrentSupport& support, const ExportDrawing& prepared,
                               const ReferenceLists& references, UserInterface& ui);

}  // namespace korvath
