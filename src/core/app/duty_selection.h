#pragma once
// The choice of a standard from a duty: among the standards of the duty's
// support type whose ratings cover it (the bore matches; every rated load is
// at least the load; every maximum of a length is at least the length given,
// and a fixed-height standard is as high as the duty's H), the one of least
// mass at the duty's lengths, ties going to the catalogue's order. A duty
// nothing covers is answered with the nearest miss and why.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/duty_list.h"
#include "catalogue/standard_ratings.h"
#include "data/reference_lists.h"
#include "ground/current_support.h"
#include "ground/report_row.h"
#include "ground/user_interface.h"

namespace korvath {

// A duty's values, read in the units of the tree.
struct DutyRequest {
  std::vector<int> series;                       // the types it may be
  std::optional<double> bore;                    // inches
  std::optional<double> load;                    // kilograms, or pounds in the inch tree
  std::array<std::optional<double>, 4> lengths;  // by LengthName
};

// A duty read, or why it cannot be: an unknown TYPE or NB, a value that is no load or length.
struct DutyReading {
  std::optional<DutyRequest> request;
  std::string problem;
};
DutyReading readDuty(const Duty& duty, UnitSystem units);

// The mass of one support of a drawing made with the given lengths (those
// its standard leaves open; the maximum where one is empty); nothing when
// it is not known.
class SupportMassPort {
 public:
  virtual ~SupportMassPort() = default;
  virtual std::optional<double> massOf(const std::string& drawingNumber, const SupportLengths& lengths) = 0;
};

// A standard weighed against a duty.
struct DutyCandidate {
  const RatedStandard* standard = nullptr;
  SupportLengths lengths;             // the duty's lengths the standard leaves open, as a report row writes them
  std::optional<double> mass;         // of one support at those lengths
  std::optional<double> utilisation;  // load / the least rated load, per cent
  // The first kDescribedFitting of the fitting (the choice and the runner-up)
  // and the first kDescribedMisses of the misses also carry their texts:
  std::vector<std::string> limitsUsed;  // the ratings the duty was held against: "2500 Kg", "L 1500 MAX"
  std::string reason;                 // a miss: what it covers and why it does not fit
  double shortfall = 0;               // a miss: how far it is from fitting (0 for one that fits)

  const std::string& drawingNumber() const { return standard->row->drawingNumber; }
};

struct DutySelection {
  std::vector<DutyCandidate> fitting;  // lightest first (masses not known last), ties in catalogue order
  std::vector<DutyCandidate> misses;   // nearest first
  std::string problem;                 // why nothing is chosen; empty when one is

  const DutyCandidate* chosen() const { return problem.empty() && !fitting.empty() ? &fitting.front() : nullptr; }
  const DutyCandidate* runnerUp() const { return chosen() && fitting.size() > 1 ? &fitting[1] : nullptr; }
};

class DutySelector {
 public:
  // The candidates that carry their texts: the choice and the runner-up, and
  // the misses a window shows.
  static constexpr std::size_t kDescribedFitting = 2;
  static constexpr std::size_t kDescribedMisses = 5;

  // Both must outlive the selector.
  DutySelector(const RatingsIndex& ratings, SupportMassPort& masses);

  DutySelection select(const DutyRequest& request);
  // Reads the duty first: an unreadable duty is a selection of nothing with its problem.
  DutySelection select(const Duty& duty);

  const RatingsIndex& ratings() const noexcept { return ratings_; }

 private:
  std::optional<double> massOf(const RatedStandard& standard, const DutyRequest& request, const SupportLengths& lengths);
  // Whether the standard covers the request (a shortfall of 0) and how far
  // it misses; with its limits used and the reason of a miss when withTexts.
  void assess(const RatedStandard& standard, const DutyRequest& request, const std::array<std::string, 4>& lengthTexts,
              bool withTexts, DutyCandidate& candidate) const;

  const RatingsIndex& ratings_;
  SupportMassPort& masses_;
  // The masses weighed: a standard at the duty's lengths it leaves open (-1 for none given).
  struct Weighing {
    const RatedStandard* standard;
    std::array<double, 4> lengths;
    bool operator==(const Weighing&) const = default;
  };
  struct WeighingHash {
    std::size_t operator()(const Weighing& weighing) const noexcept;
  };
  std::unordered_map<Weighing, std::optional<double>, WeighingHash> weighed_;
};

// Texts of the selection as lists and windows show them.
std::string massText(std::optional<double> mass, UnitSystem units);          // "812.4 kg", "1791.1 lb", ""
std::string utilisationText(std::optional<double> utilisation);              // "80 %", "99.8 %", ""
std::string loadText(double load, UnitSystem units);                          // "2500 Kg", "5511.6 lb"

// The masses of the catalogue's supports as the take-off weighs them: the
// material list of one support, its "VAR" members cut to the lengths the
// drawing is drawn with. Reads the tree `start` names (its units and sections).
class CatalogueMasses : public SupportMassPort {
 public:
  CatalogueMasses(const CurrentSupport& start, const ReferenceLists& references, UserInterface& ui);
  ~CatalogueMasses() override;
  std::optional<double> massOf(const std::string& drawingNumber, const SupportLengths& lengths) override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// --- Duty lists ---

// What became of one duty of a list.
struct DutyOutcome {
  Duty duty;
  int quantity = 1;
  std::optional<DutyCandidate> chosen;
  std::optional<DutyCandidate> runnerUp;
  std::string problem;  // "TAG: why"; empty when chosen
};

// Each duty selected, in the list's order.
std::vector<DutyOutcome> SelectDuties(const std::vector<Duty>& duties, DutySelector& selector);

// The report row of a chosen duty: the standard, the duty's lengths it leaves
// open, the note the tag and the duty's note.
ReportRow reportRowOf(const DutyOutcome& outcome);

// The project report of the chosen duties, in the format the reports window
// and `project` read: a duty's row repeated as often as its quantity.
std::string dutyReportText(const std::vector<DutyOutcome>& outcomes);
// One report row as a line of a report file, CR LF ended.
std::string reportLine(const ReportRow& row);
// The title line of a report file.
std::string reportTitleLine();

// The log: tag, chosen standard, its mass, utilisation, the limits used,
// the runner-up and its mass; a duty not chosen with its problem.
std::string dutyLogText(const std::vector<DutyOutcome>& outcomes, UnitSystem units);

// Appends rows to a report file, writing the title line first when there is
// no file. A file that is there but is not a report is left alone: the
// problem is returned.
std::optional<std::string> appendToReport(const std::filesystem::path& file, const std::vector<ReportRow>& rows);

}  // namespace korvath
