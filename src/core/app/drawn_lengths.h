#pragma once
// The lengths each drawing of a report is drawn with, found the way the
// project tool draws it: the standard is set up (in a session of its own, so
// the program's current support stays as it is) and its output options
// dialog opens; each length box the dialog shows takes the row's value, or
// keeps the standard's maximum where the row leaves it empty. The material
// list takes its "VAR" lengths from here, so it agrees with the drawings.
#include <optional>
#include <string>
#include <unordered_map>

#include "data/reference_lists.h"
#include "export/output_options.h"
#include "ground/current_support.h"
#include "reports/aggregation.h"

namespace korvath {

class StandardLengths : public DrawnLengthsPort {
 public:
  // Standards are set up from `start` as it stands at each question: its data
  // tree, units and sections. Both must outlive this.
  StandardLengths(const CurrentSupport& start, const ReferenceLists& references);

  SupportLengths drawnLengths(const std::string& supportNumber, const SupportLengths& written) override;
  std::string lengthsAboveMaximum(const std::string& supportNumber, const SupportLengths& written) override;

  // The output options as they open for the drawing (each standard set up
  // once); nothing for a drawing that cannot be set up.
  const std::optional<OutputOptionsModel>& optionsFor(const std::string& supportNumber);

 private:
  const CurrentSupport& start_;
  const ReferenceLists& references_;
  // By unit system and drawing number: the maxima differ between the unit trees.
  std::unordered_map<std::string, std::optional<OutputOptionsModel>> options_;
};

}  // namespace korvath
