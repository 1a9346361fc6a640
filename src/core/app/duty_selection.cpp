/*
 * Turns a duty line (type, bore, load, lengths) into a request and weighs it against every rated
 * standard of the series the type names. Standards that fit are sorted by mass and misses by their
 * shortfall, and only the first few of each get texts. CatalogueMasses gives the masses by setting
 * up each drawing's output options and caching results by member length total. SelectDuties runs
 * each duty with its quantity. The outcomes are written as a report whose lines repeat by
 * quantity, as a log with one line per duty, or appended to an existing report file.
 */
#include "app/duty_selection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "app/drawn_lengths.h"
#include "catalogue/series_lengths.h"
#include "catalogue/support_types.h"
#include "ground/decimal_numbers.h"
#include "ground/file_io.h"
#include "parts/report_parts.h"
#include "reports/report_file.h"
#include "reports/support_masses.h"

namespace korvath {
namespace {

// Ratings and duties are written to a tenth at most: a hundredth more or less is no miss.
constexpr double kTolerance = 1e-6;
// How far a miss is from fitting: a shortfall of load or length counts as the
// part of the duty it lacks; a rating it does not have at all, or a bore it is
// not made for, puts it behind every such miss.
constexpr double kNotRated = 10;
// The load and length shortfalls are fractions below 1 each. These constants are added on top of
// them, so a standard whose rating does not read sorts after one made for another bore, which
// sorts after one that lacks a rating.
constexpr double kOtherBore = 100;
constexpr double kUnreadable = 1000;

// For example, 12.36 becomes 12.4.
double tenths(double value) { return std::round(value * 10) / 10; }

std::string boreText(double inches) { return plainNumber(inches) + " INCH NB"; }

// The separator goes only between parts; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += between;
    text += part;
  }
  return text;
}

// Names are listed in the request's series order and, within a series, in supportTypes order.
std::string typeNames(const std::vector<int>& series) {
  std::vector<std::string> names;
  for (int number : series)
    for (const SupportType& type : supportTypes())
      if (type.series == number) names.emplace_back(type.name);
  return joined(names, " or ");
}

// The return after the switch covers a value outside the four named lengths.
std::string& lengthOf(SupportLengths& lengths, LengthName name) {
  switch (name) {
    case LengthName::L: return lengths.l;
    case LengthName::H: return lengths.h;
    case LengthName::L1: return lengths.l1;
    case LengthName::L2: return lengths.l2;
  }
  return lengths.l;
}

// What a duty asks for, as the problem of a duty nothing covers names it.
std::string dutyText(const DutyRequest& request, UnitSystem units) {
  std::vector<std::string> parts;
  if (request.bore) parts.push_back(boreText(*request.bore));
  if (request.load) parts.push_back(loadText(*request.load, units));
  // Lengths are listed in kLengthNames order. With nothing given, the text falls back to "the
  // duty".
  for (LengthName name : kLengthNames)
    if (const auto& length = request.lengths[static_cast<std::size_t>(name)])
      parts.push_back(std::string(lengthNameText(name)) + " " + plainNumber(*length));
  return parts.empty() ? std::string("the duty") : joined(parts, ", ");
}

// Quotes a report or log value that would not read back whole.
std::string csvValue(std::string_view value) {
  std::string text;
  // CR and LF become spaces so that each value stays on one line. A value is quoted when it holds
  // a comma or a quote or begins with a space, and inner quotes are doubled: a"b becomes "a""b".
  for (char c : value) text += (c == '\r' || c == '\n') ? ' ' : c;
  const bool quote = text.find_first_of(",\"") != std::string::npos || (!text.empty() && text.front() == ' ');
  if (!quote) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

// Only TYPE is required; empty NB, LOAD and length fields stay unset. Reading stops at the first
// field that does not parse, and that field becomes the problem.
DutyReading readDuty(const Duty& duty, UnitSystem units) {
  DutyReading reading;
  DutyRequest request;
  request.series = seriesNamedBy(duty.type);
  if (request.series.empty()) {
    reading.problem = "TYPE \"" + duty.type + "\" is no support type or series of the catalogue";
    return reading;
  }
  if (!duty.nb.empty()) {
    request.bore = parseDutyBore(duty.nb);
    if (!request.bore) {
      reading.problem = "NB \"" + duty.nb + "\" is no pipe size (8in, DN200, 200 NB)";
      return reading;
    }
  }
  if (!duty.load.empty()) {
    request.load = parseDutyLoad(duty.load, units);
    if (!request.load) {
      reading.problem = "LOAD \"" + duty.load + "\" is no load (2500kg, 24.5kN, 5500lb)";
      return reading;
    }
  }
  for (LengthName name : kLengthNames) {
    const std::string& text = duty.lengths[static_cast<std::size_t>(name)];
    if (text.empty()) continue;
    auto& length = request.lengths[static_cast<std::size_t>(name)];
    length = parseDutyLength(text, units);
    if (!length) {
      reading.problem = std::string(lengthNameText(name)) + " \"" + text + "\" is no length in " +
                        (units == UnitSystem::Inches ? "inches" : "millimetres");
      return reading;
    }
  }
  reading.request = std::move(request);
  return reading;
}

// An unknown mass gives an empty string; 12.34 in metric gives "12.3 kg".
std::string massText(std::optional<double> mass, UnitSystem units) {
  if (!mass) return {};
  return plainNumber(tenths(*mass)) + (units == UnitSystem::Inches ? " lb" : " kg");
}

std::string utilisationText(std::optional<double> utilisation) {
  return utilisation ? plainNumber(tenths(*utilisation)) + " %" : std::string();
}

std::string loadText(double load, UnitSystem units) {
  return plainNumber(tenths(load)) + (units == UnitSystem::Inches ? " lb" : " Kg");
}

DutySelector::DutySelector(const RatingsIndex& ratings, SupportMassPort& masses) : ratings_(ratings), masses_(masses) {}

// Combines the standard's address with its four lengths; -1 marks a length that is not counted.
std::size_t DutySelector::WeighingHash::operator()(const Weighing& weighing) const noexcept {
  std::size_t hash = std::hash<const void*>()(weighing.standard);
  for (double length : weighing.lengths) hash = hash * 1000003u ^ std::hash<double>()(length);
  return hash;
}

std::optional<double> DutySelector::massOf(const RatedStandard& standard, const DutyRequest& request,
                                           const SupportLengths& lengths) {
  // Only the lengths the standard leaves open change its mass.
  Weighing weighing{&standard, {}};
  // A length counts only when the duty gives it and the standard limits it. So duties that differ
  // only in lengths the standard does not limit share one weighing.
  for (std::size_t k = 0; k < 4; ++k)
    weighing.lengths[k] = standard.limits[k] && request.lengths[k] ? *request.lengths[k] : -1;
  auto [at, added] = weighed_.try_emplace(weighing);
  // The mass port is asked once per key, and an unknown mass is cached as well.
  if (added) at->second = masses_.massOf(standard.row->drawingNumber, lengths);
  return at->second;
}

// A duty that does not read weighs no standard; its problem becomes the selection's problem.
DutySelection DutySelector::select(const Duty& duty) {
  DutyReading reading = readDuty(duty, ratings_.units());
  if (!reading.request) {
    DutySelection selection;
    selection.problem = reading.problem;
    return selection;
  }
  return select(*reading.request);
}

// Shortfall and limitsUsed are reset so a candidate can be assessed a second time. With withTexts
// false the text lambdas are never called, so the numbers-only pass builds no strings.
void DutySelector::assess(const RatedStandard& standard, const DutyRequest& request,
                          const std::array<std::string, 4>& lengthTexts, bool withTexts,
                          DutyCandidate& candidate) const {
  const UnitSystem units = ratings_.units();
  candidate.standard = &standard;
  candidate.shortfall = 0;
  candidate.limitsUsed.clear();
  bool fits = true;
  std::vector<std::string> covered, failed;
  std::string carries;
  auto fail = [&](double shortfall, auto&& text) {
    fits = false;
    candidate.shortfall += shortfall;
    if (withTexts) failed.push_back(text());
  };
  if (standard.unreadable) fail(kUnreadable, [] { return std::string("has a rating that does not read (korvath-batch check lists it)"); });
  // A standard that lists no bores accepts any bore. The gap is the absolute log ratio, so 10
  // against 8 inch gives ln 1.25 ≈ 0.223 and a shortfall of 100.223.
  if (request.bore && !standard.bores.empty()) {
    double nearest = INFINITY;
    for (double bore : standard.bores) nearest = std::min(nearest, std::fabs(std::log(bore / *request.bore)));
    if (nearest > kTolerance)
      fail(kOtherBore + nearest, [&] {
        std::vector<std::string> bores;
        for (double bore : standard.bores) bores.push_back(boreText(bore));
        return "is for " + joined(bores, " x ") + ", not " + boreText(*request.bore);
      });
  }
  if (request.load) {
    if (standard.loads.empty()) {
      fail(kNotRated, [] { return std::string("has no rated load"); });
    } else {
      // The least rated load governs. Utilisation is the duty load over that load: 2500 against
      // 2000 gives 125 %.
      const RatedValue* least = &standard.loads.front();
      for (const RatedValue& load : standard.loads) {
        if (withTexts) candidate.limitsUsed.push_back(load.text);
        if (load.value < least->value) least = &load;
      }
      candidate.utilisation = *request.load / least->value * 100;
      // Going over by more than the tolerance adds (2500 − 2000) / 2500 = 0.2 to the shortfall.
      if (*request.load > least->value + kTolerance)
        fail((*request.load - least->value) / *request.load,
             [&] { return "is rated " + least->text + " < " + loadText(*request.load, units); });
      else if (withTexts)
        carries = "carries " + loadText(*request.load, units);
    }
  }
  for (LengthName name : kLengthNames) {
    const std::size_t k = static_cast<std::size_t>(name);
    const auto& given = request.lengths[k];
    if (!given) continue;
    auto asked = [&] { return std::string(lengthNameText(name)) + " " + lengthTexts[k]; };
    // The candidate is drawn with the asked length. Asking 1200 where the limit is 1000 adds 200 /
    // 1200 ≈ 0.167.
    if (const auto& limit = standard.limits[k]) {
      if (withTexts) candidate.limitsUsed.push_back(limit->text);
      lengthOf(candidate.lengths, name) = lengthTexts[k];
      if (*given > limit->value + kTolerance)
        fail((*given - limit->value) / *given, [&] { return "has " + limit->text + " < " + asked(); });
      else if (withTexts)
        covered.push_back(asked());
    } else if (name == LengthName::H && standard.fixedHeight) {
      const RatedValue& height = *standard.fixedHeight;
      if (withTexts) candidate.limitsUsed.push_back(height.text);
      if (std::fabs(*given - height.value) > kTolerance)
        fail(std::fabs(*given - height.value) / std::max(*given, height.value),
             [&] { return "is " + height.text + ", not " + asked(); });
      else if (withTexts)
        covered.push_back(asked());
    } else {
      // A length the duty gives but the standard neither limits nor fixes counts as not rated.
      fail(kNotRated, [&] { return "leaves no " + std::string(lengthNameText(name)) + " open"; });
    }
  }
  if (fits) candidate.shortfall = 0;
  if (fits || !withTexts) return;
  // The reason reads as the drawing number, then what it covers and carries, then "but" and each
  // failure.
  std::string reason = standard.row->drawingNumber;
  if (!covered.empty()) reason += " covers " + joined(covered, " and ");
  if (!carries.empty()) reason += (covered.empty() ? " " : " and ") + carries;
  reason += (covered.empty() && carries.empty() ? " " : " but ") + joined(failed, " and ");
  candidate.reason = std::move(reason);
}

DutySelection DutySelector::select(const DutyRequest& request) {
  DutySelection selection;
  std::array<std::string, 4> lengthTexts;
  // Length texts are made once per request and reused for every standard.
  for (std::size_t k = 0; k < 4; ++k)
    if (request.lengths[k]) lengthTexts[k] = plainNumber(*request.lengths[k]);
  // Weighed against every standard of the type in numbers only; the texts
  // are made for the candidates that are shown.
  std::size_t standards = 0;
  for (int series : request.series) standards += ratings_.seriesSize(series);
  selection.fitting.reserve(standards);
  selection.misses.reserve(standards);
  for (int series : request.series) {
    for (const RatedStandard* standard : ratings_.ofSeries(series)) {
      DutyCandidate candidate;
      assess(*standard, request, lengthTexts, false, candidate);
      // Misses are not weighed; only fitting standards ask for a mass.
      if (candidate.shortfall > 0) {
        selection.misses.push_back(std::move(candidate));
        continue;
      }
      candidate.mass = massOf(*standard, request, candidate.lengths);
      selection.fitting.push_back(std::move(candidate));
    }
  }
  // The standards lie in catalogue order in the index: their places break ties.
  std::sort(selection.fitting.begin(), selection.fitting.end(), [](const DutyCandidate& a, const DutyCandidate& b) {
    // A known mass sorts before an unknown one, and the lighter mass comes first.
    if (a.mass.has_value() != b.mass.has_value()) return a.mass.has_value();
    if (a.mass && *a.mass != *b.mass) return *a.mass < *b.mass;
    return a.standard < b.standard;
  });
  std::sort(selection.misses.begin(), selection.misses.end(), [](const DutyCandidate& a, const DutyCandidate& b) {
    if (a.shortfall != b.shortfall) return a.shortfall < b.shortfall;
    return a.standard < b.standard;
  });
  // Only the front entries after sorting are assessed again with texts. For fitting ones this also
  // fills limitsUsed; the shortfall stays 0.
  for (std::size_t i = 0; i < std::min(kDescribedFitting, selection.fitting.size()); ++i)
    assess(*selection.fitting[i].standard, request, lengthTexts, true, selection.fitting[i]);
  for (std::size_t i = 0; i < std::min(kDescribedMisses, selection.misses.size()); ++i)
    assess(*selection.misses[i].standard, request, lengthTexts, true, selection.misses[i]);

  const UnitSystem units = ratings_.units();
  // With nothing fitting, the problem names the nearest miss's reason. When the lightest fit has
  // no known mass, the candidates are kept but the problem is still set.
  if (selection.fitting.empty()) {
    selection.problem = "no " + typeNames(request.series) + " standard covers " + dutyText(request, units);
    if (!selection.misses.empty()) selection.problem += ": " + selection.misses.front().reason;
  } else if (!selection.fitting.front().mass) {
    selection.problem = selection.fitting.front().drawingNumber() +
                        " fits, but its mass is not known (korvath-batch check lists the materials without one)";
  }
  return selection;
}

// --- The take-off's masses ---

struct CatalogueMasses::Parts {
  // Members are built in declaration order. The calculator is given pathFinder and &lengths, so
  // both must be declared before it.
  Parts(const CurrentSupport& start, const ReferenceLists& references, UserInterface& ui)
      : pathFinder(LoadPathFinder(start.baseFolder, ui)),
        lengths(start, references),
        calculator({pathFinder, start.baseFolder, {start.unitSystem, start.steelStandard}, references, &lengths}, ui) {}
  PathFinder pathFinder;
  StandardLengths lengths;
  MassCalculator calculator;
  // A support's lengths change only its "VAR" members, each cut to the
  // member length total of its drawn lengths: its mass is known by that total.
  std::unordered_map<std::string, std::map<double, std::optional<double>>> byTotal;
};

CatalogueMasses::CatalogueMasses(const CurrentSupport& start, const ReferenceLists& references, UserInterface& ui)
    : parts_(std::make_unique<Parts>(start, references, ui)) {}

CatalogueMasses::~CatalogueMasses() = default;

std::optional<double> CatalogueMasses::massOf(const std::string& drawingNumber, const SupportLengths& lengths) {
  // The lengths as the output options draw them (each shown box the given
  // length, or its maximum where none is given), read without copying the options.
  SupportLengths drawn = lengths;
  // A hidden box clears its length, and a visible box left empty takes the box's text. A drawing
  // that cannot be set up keeps the lengths as given.
  if (const std::optional<OutputOptionsModel>& options = parts_->lengths.optionsFor(drawingNumber)) {
    const std::array<std::pair<const LengthBox*, std::string*>, 4> boxes = {
        {{&options->l, &drawn.l}, {&options->h, &drawn.h}, {&options->l1, &drawn.l1}, {&options->l2, &drawn.l2}}};
    for (const auto& [box, length] : boxes) {
      if (!box->visible)
        length->clear();
      else if (length->empty())
        *length = box->text;
    }
  }
  // Masses are cached by drawing and member length total, so lengths with the same total reuse one
  // mass.
  const double total = MemberLengthTotal(drawingNumber, drawn.l, drawn.h, drawn.l1, drawn.l2);
  auto [at, added] = parts_->byTotal[drawingNumber].try_emplace(total);
  if (added) {
    const SummaryRow row{drawingNumber, drawn.l, drawn.h, drawn.l1, drawn.l2, {}, "1", {}};
    // The row has quantity "1", so each is the mass of one support.
    at->second = SupportMassOf(row, parts_->calculator).each;
  }
  return at->second;
}

// --- Duty lists ---

std::vector<DutyOutcome> SelectDuties(const std::vector<Duty>& duties, DutySelector& selector) {
  // The quantity is checked first; a bad QTY gives a problem without selecting a standard.
  std::vector<DutyOutcome> outcomes;
  outcomes.reserve(duties.size());
  for (const Duty& duty : duties) {
    DutyOutcome outcome;
    outcome.duty = duty;
    const std::optional<int> quantity = parseDutyQuantity(duty.quantity);
    if (!quantity) {
      outcome.problem = duty.tag + ": QTY \"" + duty.quantity + "\" is no whole number from 1";
      outcomes.push_back(std::move(outcome));
      continue;
    }
    outcome.quantity = *quantity;
    const DutySelection selection = selector.select(duty);
    if (const DutyCandidate* chosen = selection.chosen()) {
      outcome.chosen = *chosen;
      if (const DutyCandidate* runnerUp = selection.runnerUp()) outcome.runnerUp = *runnerUp;
    } else {
      outcome.problem = duty.tag + ": " + selection.problem;
    }
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

ReportRow reportRowOf(const DutyOutcome& outcome) {
  ReportRow row;
  if (!outcome.chosen) return row;
  row.supportNumber = outcome.chosen->drawingNumber();
  row.lengthL = outcome.chosen->lengths.l;
  row.lengthH = outcome.chosen->lengths.h;
  row.lengthL1 = outcome.chosen->lengths.l1;
  row.lengthL2 = outcome.chosen->lengths.l2;
  // The note is the tag alone, or the tag, a space and the duty's note.
  row.customNote = outcome.duty.note.empty() ? outcome.duty.tag : outcome.duty.tag + " " + outcome.duty.note;
  return row;
}

// Lines end in CR LF, as the report lines do.
std::string reportTitleLine() { return "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"; }

std::string reportLine(const ReportRow& row) {
  return csvValue(row.supportNumber) + ',' + csvValue(row.lengthL) + ',' + csvValue(row.lengthH) + ',' +
         csvValue(row.lengthL1) + ',' + csvValue(row.lengthL2) + ',' + csvValue(row.customNote) + "\r\n";
}

std::string dutyReportText(const std::vector<DutyOutcome>& outcomes) {
  std::string text = reportTitleLine();
  for (const DutyOutcome& outcome : outcomes) {
    if (!outcome.chosen) continue;
    const std::string line = reportLine(reportRowOf(outcome));
    // A duty with QTY 3 gives three identical lines. Duties without a chosen standard give none.
    for (int k = 0; k < outcome.quantity; ++k) text += line;
  }
  return text;
}

std::string dutyLogText(const std::vector<DutyOutcome>& outcomes, UnitSystem units) {
  // The log has one line of eight cells per duty, failed duties included.
  const std::string unit = units == UnitSystem::Inches ? "lb" : "kg";
  std::string text = "TAG,STANDARD,MASS (" + unit + "),UTILISATION %,LIMITS USED,RUNNER-UP,RUNNER-UP MASS (" + unit +
                     "),PROBLEM\r\n";
  auto number = [](std::optional<double> value) { return value ? plainNumber(*value) : std::string(); };
  for (const DutyOutcome& outcome : outcomes) {
    std::vector<std::string> cells(8);
    cells[0] = outcome.duty.tag;
    if (outcome.chosen) {
      cells[1] = outcome.chosen->drawingNumber();
      cells[2] = number(outcome.chosen->mass);
      // Utilisation is rounded to a tenth; masses are written as plainNumber gives them.
      cells[3] = outcome.chosen->utilisation ? plainNumber(tenths(*outcome.chosen->utilisation)) : std::string();
      cells[4] = joined(outcome.chosen->limitsUsed, "; ");
    }
    if (outcome.runnerUp) {
      cells[5] = outcome.runnerUp->drawingNumber();
      cells[6] = number(outcome.runnerUp->mass);
    }
    cells[7] = outcome.problem;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += ',';
      text += csvValue(cells[i]);
    }
    text += "\r\n";
  }
  return text;
}

std::optional<std::string> appendToReport(const std::filesystem::path& file, const std::vector<ReportRow>& rows) {
  std::string content;
  std::error_code error;
  // A failed existence check counts as no file, and a new file with the title line is written.
  if (std::filesystem::exists(file, error)) {
    // The existing file must read as report rows; otherwise nothing is written.
    if (!readReportRows(file.string()))
      return file.string() + " is not a report file (SUPPORT NUMBER, L=, H=, L1=, L2=, CUSTOM NOTE); nothing added";
    std::optional<std::string> held = readWholeFile(file, FileKind::Report);
    if (!held) return file.string() + " could not be read; nothing added";
    content = std::move(*held);
    // Ending the old content with CR LF makes the first added row start on its own line.
    if (!content.empty() && content.back() != '\n') content += "\r\n";
  } else {
    content = reportTitleLine();
  }
  for (const ReportRow& row : rows) content += reportLine(row);
  // The whole file is rewritten with the old content plus the new rows. A message is returned on
  // failure and nothing on success.
  if (std::error_code written = writeFileReplacing(file, content))
    return file.string() + " could not be written: " + written.message();
  return std::nullopt;
}

}  // namespace korvath
