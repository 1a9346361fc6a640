#include "app/duty_selection.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/drawn_lengths.h"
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
constexpr double kOtherBore = 100;
constexpr double kUnreadable = 1000;

double tenths(double value) { return std::round(value * 10) / 10; }

std::string boreText(double inches) { return plainNumber(inches) + " INCH NB"; }

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += between;
    text += part;
  }
  return text;
}

std::string typeNames(const std::vector<int>& series) {
  std::vector<std::string> names;
  for (int number : series)
    for (const SupportType& type : supportTypes())
      if (type.series == number) names.emplace_back(type.name);
  return joined(names, " or ");
}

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
  for (LengthName name : kLengthNames)
    if (const auto& length = request.lengths[static_cast<std::size_t>(name)])
      parts.push_back(std::string(lengthNameText(name)) + " " + plainNumber(*length));
  return parts.empty() ? std::string("the duty") : joined(parts, ", ");
}

// Quotes a report or log value that would not read back whole.
std::string csvValue(std::string_view value) {
  std::string text;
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

std::optional<double> DutySelector::massOf(const RatedStandard& standard, const SupportLengths& lengths) {
  const bool open = std::any_of(standard.limits.begin(), standard.limits.end(), [](const auto& limit) { return limit.has_value(); });
  if (open) return masses_.massOf(standard.row->drawingNumber, lengths);
  auto [at, added] = fixedMasses_.try_emplace(&standard);
  if (added) at->second = masses_.massOf(standard.row->drawingNumber, {});
  return at->second;
}

DutySelection DutySelector::select(const Duty& duty) {
  DutyReading reading = readDuty(duty, ratings_.units());
  if (!reading.request) {
    DutySelection selection;
    selection.problem = reading.problem;
    return selection;
  }
  return select(*reading.request);
}

DutySelection DutySelector::select(const DutyRequest& request) {
  DutySelection selection;
  const UnitSystem units = ratings_.units();
  for (int series : request.series) {
    for (const RatedStandard* standard : ratings_.ofSeries(series)) {
      DutyCandidate candidate;
      candidate.standard = standard;
      std::vector<std::string> covered, failed;
      std::string carries;
      if (standard->unreadable) {
        failed.push_back("has a rating that does not read (korvath-batch check lists it)");
        candidate.shortfall += kUnreadable;
      }
      if (request.bore && !standard->bores.empty()) {
        double nearest = INFINITY;
        for (double bore : standard->bores) nearest = std::min(nearest, std::fabs(std::log(bore / *request.bore)));
        if (nearest > kTolerance) {
          std::vector<std::string> bores;
          for (double bore : standard->bores) bores.push_back(boreText(bore));
          failed.push_back("is for " + joined(bores, " x ") + ", not " + boreText(*request.bore));
          candidate.shortfall += kOtherBore + nearest;
        }
      }
      if (request.load) {
        if (standard->loads.empty()) {
          failed.push_back("has no rated load");
          candidate.shortfall += kNotRated;
        } else {
          const RatedValue* least = &standard->loads.front();
          for (const RatedValue& load : standard->loads) {
            candidate.limitsUsed.push_back(load.text);
            if (load.value < least->value) least = &load;
          }
          candidate.utilisation = *request.load / least->value * 100;
          if (*request.load > least->value + kTolerance) {
            failed.push_back("is rated " + least->text + " < " + loadText(*request.load, units));
            candidate.shortfall += (*request.load - least->value) / *request.load;
          } else {
            carries = "carries " + loadText(*request.load, units);
          }
        }
      }
      for (LengthName name : kLengthNames) {
        const auto& given = request.lengths[static_cast<std::size_t>(name)];
        if (!given) continue;
        const std::string asked = std::string(lengthNameText(name)) + " " + plainNumber(*given);
        if (const auto& limit = standard->limits[static_cast<std::size_t>(name)]) {
          candidate.limitsUsed.push_back(limit->text);
          lengthOf(candidate.lengths, name) = plainNumber(*given);
          if (*given > limit->value + kTolerance) {
            failed.push_back("has " + limit->text + " < " + asked);
            candidate.shortfall += (*given - limit->value) / *given;
          } else {
            covered.push_back(asked);
          }
        } else if (name == LengthName::H && standard->fixedHeight) {
          const RatedValue& height = *standard->fixedHeight;
          candidate.limitsUsed.push_back(height.text);
          if (std::fabs(*given - height.value) > kTolerance) {
            failed.push_back("is " + height.text + ", not " + asked);
            candidate.shortfall += std::fabs(*given - height.value) / std::max(*given, height.value);
          } else {
            covered.push_back(asked);
          }
        } else {
          failed.push_back("leaves no " + std::string(lengthNameText(name)) + " open");
          candidate.shortfall += kNotRated;
        }
      }
      if (failed.empty()) {
        candidate.mass = massOf(*standard, candidate.lengths);
        selection.fitting.push_back(std::move(candidate));
        continue;
      }
      std::string reason = standard->row->drawingNumber;
      if (!covered.empty()) reason += " covers " + joined(covered, " and ");
      if (!carries.empty()) reason += (covered.empty() ? " " : " and ") + carries;
      reason += (covered.empty() && carries.empty() ? " " : " but ") + joined(failed, " and ");
      candidate.reason = std::move(reason);
      selection.misses.push_back(std::move(candidate));
    }
  }
  // The standards lie in catalogue order in the index: their places break ties.
  std::stable_sort(selection.fitting.begin(), selection.fitting.end(), [](const DutyCandidate& a, const DutyCandidate& b) {
    if (a.mass.has_value() != b.mass.has_value()) return a.mass.has_value();
    if (a.mass && *a.mass != *b.mass) return *a.mass < *b.mass;
    return a.standard < b.standard;
  });
  std::stable_sort(selection.misses.begin(), selection.misses.end(), [](const DutyCandidate& a, const DutyCandidate& b) {
    if (a.shortfall != b.shortfall) return a.shortfall < b.shortfall;
    return a.standard < b.standard;
  });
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
  Parts(const CurrentSupport& start, const ReferenceLists& references, UserInterface& ui)
      : pathFinder(LoadPathFinder(start.baseFolder, ui)),
        lengths(start, references),
        calculator({pathFinder, start.baseFolder, {start.unitSystem, start.steelStandard}, references, &lengths}, ui) {}
  PathFinder pathFinder;
  StandardLengths lengths;
  MassCalculator calculator;
};

CatalogueMasses::CatalogueMasses(const CurrentSupport& start, const ReferenceLists& references, UserInterface& ui)
    : parts_(std::make_unique<Parts>(start, references, ui)) {}

CatalogueMasses::~CatalogueMasses() = default;

std::optional<double> CatalogueMasses::massOf(const std::string& drawingNumber, const SupportLengths& lengths) {
  const SummaryRow row{drawingNumber, lengths.l, lengths.h, lengths.l1, lengths.l2, {}, "1", {}};
  return SupportMassOf(row, parts_->calculator).each;
}

// --- Duty lists ---

std::vector<DutyOutcome> SelectDuties(const std::vector<Duty>& duties, DutySelector& selector) {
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
  row.customNote = outcome.duty.note.empty() ? outcome.duty.tag : outcome.duty.tag + " " + outcome.duty.note;
  return row;
}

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
    for (int k = 0; k < outcome.quantity; ++k) text += line;
  }
  return text;
}

std::string dutyLogText(const std::vector<DutyOutcome>& outcomes, UnitSystem units) {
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
  if (std::filesystem::exists(file, error)) {
    if (!readReportRows(file.string()))
      return file.string() + " is not a report file (SUPPORT NUMBER, L=, H=, L1=, L2=, CUSTOM NOTE); nothing added";
    std::optional<std::string> held = readWholeFile(file, FileKind::Report);
    if (!held) return file.string() + " could not be read; nothing added";
    content = std::move(*held);
    if (!content.empty() && content.back() != '\n') content += "\r\n";
  } else {
    content = reportTitleLine();
  }
  for (const ReportRow& row : rows) content += reportLine(row);
  if (std::error_code written = writeFileReplacing(file, content))
    return file.string() + " could not be written: " + written.message();
  return std::nullopt;
}

}  // namespace korvath
