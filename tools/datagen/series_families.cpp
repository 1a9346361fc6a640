/*
 * Assigns every series number to one support family through a table of contiguous runs. A
 * compile-time check proves the runs tile series 1 to 62 without gap or overlap, and familyOf
 * scans the runs linearly at run time.
 */
#include "series_families.h"

#include <stdexcept>
#include <string>

namespace korvath::datagen {
namespace {

struct SeriesRun {
  int first, last;
  SupportFamily family;
};

using F = SupportFamily;

// In series order; every series in exactly one run.
constexpr SeriesRun kRuns[] = {
    {1, 3, F::PipeGuide},
    {4, 19, F::Shoe},
    {20, 20, F::Trunnion},
    {21, 27, F::TrunnionFitting},
    {28, 31, F::UBolt},
    {32, 33, F::Clamp},
    {34, 35, F::Cantilever},
    {36, 39, F::Frame},
    {40, 42, F::Trimmer},
    {43, 44, F::TeePost},
    {45, 45, F::Frame},
    {46, 47, F::ColumnSupport},
    {48, 48, F::Clamp},
    {49, 50, F::ReliefValveBracket},
    {51, 51, F::SlidePadAssembly},
    {52, 52, F::ShoeHoldDown},
    {53, 53, F::ReinforcingPad},
    {54, 55, F::VesselCantilever},
    {56, 57, F::VesselBracedCantilever},
    {58, 59, F::VesselGuide},
    {60, 61, F::HangerLug},
    {62, 62, F::ShearLug},
};

// The runs follow one another without gap or overlap from the first series to the last.
constexpr bool runsCoverEverySeriesOnce() {
  int next = kFirstSeries;
  for (const SeriesRun& run : kRuns) {
    // next holds the series the current run must start at. A run starting anywhere else leaves a
    // gap or an overlap, and a reversed run is rejected as well.
    if (run.first != next || run.last < run.first) return false;
    next = run.last + 1;
  }
  return next == kLastSeries + 1;
}
static_assert(runsCoverEverySeriesOnce(), "every series needs exactly one support family");

}  // namespace

SupportFamily familyOf(int series) {
  for (const SeriesRun& run : kRuns)
    if (series >= run.first && series <= run.last) return run.family;
  // Only numbers outside 1..62 reach this line, because the static_assert guarantees that every
  // series lies in some run.
  throw std::invalid_argument("no support family for series " + std::to_string(series));
}

}  // namespace korvath::datagen
