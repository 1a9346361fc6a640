#include "export/output_options.h"

#include "ground/drawing_number.h"
#include "catalogue/series_lengths.h"
#include "catalogue/support_list.h"
#include "ground/value_reader.h"
#include "units/dimension_values.h"

namespace korvath {
namespace {

// A later column of the same kind overwrites the box.
void fillFromColumns(LengthBox& box, const std::vector<int>& columns, const CurrentSupport& support) {
  for (int column : columns) {
    box.visible = true;
    box.text = MaximumFromText(DimensionText(support, column), support.unitSystem);
  }
}

std::string shownText(const LengthBox& box) { return box.visible ? box.text : std::string(); }

}  // namespace

std::string_view outputActionText(OutputAction action) {
  switch (action) {
    case OutputAction::ExportToCad: return "Export To Cad";
    case OutputAction::QuickViewAndPrint: return "Quick View and Print";
  }
  return "Export To Cad";
}

std::optional<OutputAction> parseOutputAction(std::string_view text) {
  for (OutputAction action : {OutputAction::ExportToCad, OutputAction::QuickViewAndPrint})
    if (text == outputActionText(action)) return action;
  return std::nullopt;
}

OutputOptionsModel::OutputOptionsModel(const CurrentSupport& support, OutputAction action)
    : supportNumber(support.drawingNumber),
      drawingNumber(support.drawingNumber),
      action_(action),
      dimensionsCaption_(support.unitSystem == UnitSystem::Inches ? "Dimensions in Inches"
                                                                  : "Dimensions in millimeters") {
  const MaximumLengthColumnSet columns = MaximumLengthColumns(support);
  fillFromColumns(l, columns.l, support);
  fillFromColumns(h, columns.h, support);
  fillFromColumns(l1, columns.l1, support);
  fillFromColumns(l2, columns.l2, support);
}

std::string OutputOptionsModel::caption() const {
  std::string text(outputActionText(action_));
  text += " Options";
  return text;
}

void OutputOptionsModel::Continue(CurrentSupport& support, UserInterface& ui) const {
  support.lengthL = shownText(l);
  support.lengthH = shownText(h);
  support.lengthL1 = shownText(l1);
  support.lengthL2 = shownText(l2);
  support.supportQuantity = numberOff;
  support.outputDrawingNumber = drawingNumber;
  support.customNote = customNote;
  support.outputAction = std::string(outputActionText(action_));

  SupportLists lists;
  support.outputTitle = FindShortDescription(lists, support.baseFolder, standardCodeOf(support.drawingNumber),
                                             support.outputTitle, ui);

  support.lengthTotal =
      MemberLengthTotal(support.drawingNumber, support.lengthL, support.lengthH, support.lengthL1, support.lengthL2);
}

}  // namespace korvath
