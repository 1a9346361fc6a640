#pragma once
// The one-dimensional cutting-stock problem of one section: which pieces go
// on which stock bar, so that the fewest bars are bought, and of those the
// least total length.
//
// Lengths are whole ticks (a thousandth of a millimetre or of an inch), so
// that fits are decided exactly. A bar of stock length S loses the trim T at
// each end; every piece takes its length and one kerf K after it (between
// two pieces, and between the last piece and the offcut). Pieces p_1..p_n fit
// when sum (p_i + K) <= S - 2T; the offcut is what is left:
// S - 2T - sum (p_i + K).
#include <cstdint>
#include <vector>

namespace korvath {

using Ticks = std::int64_t;

struct CuttingJob {
  std::vector<Ticks> pieces;  // each longer than 0 and fitting the longest stock
  std::vector<Ticks> stock;   // the stock lengths on offer
  Ticks kerf = 0;
  Ticks trim = 0;
};

struct CutBarPlan {
  Ticks stock = 0;
  std::vector<std::size_t> pieces;  // indices into the job's pieces, in cutting order
  Ticks offcut = 0;
};

struct CuttingSolution {
  std::vector<CutBarPlan> bars;
  // A lower bound on the number of bars (the linear program's optimum when
  // every pricing step finished, else a weaker bound that is still sound).
  double lowerBound = 0;
  // The bound's bars: ceil(lowerBound) allowing for the program's tolerance.
  std::int64_t boundBars = 0;
  bool provenMinimum() const { return static_cast<std::int64_t>(bars.size()) == boundBars; }
};

// The space a bar of that stock length offers pieces (with their kerfs).
inline Ticks usableLength(Ticks stock, Ticks trim) { return stock - 2 * trim; }

// Plans the job. The same job always gives the same plan: nothing depends on
// time, threads or the order in which memory is handed out.
CuttingSolution SolveCuttingStock(const CuttingJob& job);

// First-fit decreasing alone: the fallback, and a yardstick for tests.
CuttingSolution FirstFitDecreasing(const CuttingJob& job);

// A number of bars from a bound, allowing for the linear program's tolerance.
std::int64_t barsOfBound(double bound);

}  // namespace korvath
