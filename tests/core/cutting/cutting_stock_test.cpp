// The solver on instances whose optimum is known: by construction
// (Falkenauer's triplets, bars cut at random) or by trying every way (tiny
// jobs), each plan checked by the independent checker.
#include "cutting/cutting_stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "plan_checker.h"

namespace korvath {
namespace {

using testing::cutBarsJob;
using testing::planFaults;
using testing::tripletJob;

// Total stock bought for a plan: the sum of the stock length of every bar.
Ticks stockOf(const CuttingSolution& solution) {
  Ticks total = 0;
  for (const CutBarPlan& bar : solution.bars) total += bar.stock;
  return total;
}

TEST(CuttingStock, KerfFollowsEveryPieceAndTrimsTakeBothEnds) {
  struct Case {
    const char* what;
    std::vector<Ticks> pieces;
    Ticks stock, kerf, trim;
    std::size_t bars;
    std::vector<Ticks> offcuts;
  };
  // Room is the stock less a trim at each end. Case 1: 485+10+485+10 = 990 = 1000-2*5. Case 2
  // needs 991, so two bars remain, with offcuts 1000-5-486-10-5 = 494 and 495. Case 3: 500+1 twice
  // is 1002, so each piece takes its own bar and leaves 499. Case 5: 978+2+10+10 = 1000.
  const Case cases[] = {
      {"two pieces and two kerfs fill the bar between its trims", {485, 485}, 1000, 10, 5, 1, {0}},
      {"one tick more does not fit", {486, 485}, 1000, 10, 5, 2, {494, 495}},
      {"the last piece's kerf counts even with no offcut", {500, 500}, 1000, 1, 0, 2, {499, 499}},
      {"no kerf and no trim: the bar is filled exactly", {250, 250, 500}, 1000, 0, 0, 1, {0}},
      {"a piece as long as the bar less its kerf and trims", {978}, 1000, 2, 10, 1, {0}},
  };
  for (const Case& c : cases) {
    const CuttingJob job{c.pieces, {c.stock}, c.kerf, c.trim};
    const CuttingSolution solution = SolveCuttingStock(job);
    EXPECT_EQ(planFaults(job, solution), std::vector<std::string>{}) << c.what;
    ASSERT_EQ(solution.bars.size(), c.bars) << c.what;
    std::vector<Ticks> offcuts;
    for (const CutBarPlan& bar : solution.bars) offcuts.push_back(bar.offcut);
    EXPECT_EQ(offcuts, c.offcuts) << c.what;
  }
}

TEST(CuttingStock, FalkenauerTripletsNeedAtMostOneBarAboveTheirOptimum) {
  for (int pieces : {60, 120, 249, 501}) {
    const int triplets = pieces / 3;
    for (unsigned seed : {1u, 2u}) {
      const CuttingJob job = tripletJob(triplets, seed);
      ASSERT_EQ(job.pieces.size(), static_cast<std::size_t>(pieces));
      const CuttingSolution solution = SolveCuttingStock(job);
      EXPECT_EQ(planFaults(job, solution), std::vector<std::string>{}) << pieces << " pieces, seed " << seed;
      // Each triplet fills a 1000 bar exactly with no kerf, so the lower bound equals the number
      // of triplets. The plan is proven minimal exactly when it reaches that bound.
      EXPECT_EQ(solution.boundBars, triplets) << pieces << " pieces, seed " << seed;
      EXPECT_LE(solution.bars.size(), static_cast<std::size_t>(triplets + 1)) << pieces << " pieces, seed " << seed;
      EXPECT_EQ(solution.provenMinimum(), solution.bars.size() == static_cast<std::size_t>(triplets));
    }
  }
}

TEST(CuttingStock, BarsCutAtRandomAreFoundAgainWithTheirKerfs) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    // Gives between 5 and 44 bars, for example 12 for seed 1 and 21 for seed 8.
    const int bars = 5 + static_cast<int>(seed * 7 % 40);
    const CuttingJob job = cutBarsJob(bars, 6000, 3, seed);
    const CuttingSolution solution = SolveCuttingStock(job);
    EXPECT_EQ(planFaults(job, solution), std::vector<std::string>{}) << "seed " << seed;
    // The pieces and their kerfs fill every cut bar exactly, so the bound, the plan and the bars
    // cut must all agree with no offcut.
    EXPECT_EQ(solution.boundBars, bars) << "seed " << seed;
    EXPECT_EQ(solution.bars.size(), static_cast<std::size_t>(bars)) << "seed " << seed;
    EXPECT_TRUE(solution.provenMinimum()) << "seed " << seed;
    for (const CutBarPlan& bar : solution.bars) EXPECT_EQ(bar.offcut, 0) << "seed " << seed;
  }
}

// The fewest bars, then the least stock, by trying every assignment of the
// pieces to bars and every stock length for each bar.
std::pair<std::size_t, Ticks> bruteForce(const CuttingJob& job) {
  // Starting at the largest bar count lets any complete assignment replace it. Pairs compare fewer
  // bars first, then less stock.
  std::pair<std::size_t, Ticks> best{std::numeric_limits<std::size_t>::max(), 0};
  std::vector<Ticks> loads;
  const std::function<void(std::size_t)> place = [&](std::size_t i) {
    // Uses > rather than >=, so assignments with as many bars as the best are still explored for
    // less stock.
    if (loads.size() > best.first) return;
    if (i == job.pieces.size()) {
      Ticks stock = 0;
      for (Ticks load : loads) {
        Ticks shortest = std::numeric_limits<Ticks>::max();
        for (Ticks length : job.stock)
          if (load <= length - 2 * job.trim) shortest = std::min(shortest, length);
        stock += shortest;
      }
      best = std::min(best, std::make_pair(loads.size(), stock));
      return;
    }
    // A kerf follows every piece, so each piece weighs its length plus one kerf.
    const Ticks weight = job.pieces[i] + job.kerf;
    // While placing, a bar may fill up to the longest stock's room. The cheapest fitting length is
    // chosen only once every piece is placed.
    const Ticks room = *std::max_element(job.stock.begin(), job.stock.end()) - 2 * job.trim;
    for (std::size_t b = 0; b < loads.size(); ++b)
      if (loads[b] + weight <= room) {
        loads[b] += weight;
        place(i + 1);
        loads[b] -= weight;
      }
    // Also tries the piece on a new bar of its own, after every existing bar has been tried.
    loads.push_back(weight);
    place(i + 1);
    loads.pop_back();
  };
  place(0);
  return best;
}

TEST(CuttingStock, TinyJobsTakeAsFewBarsAsTryingEveryWay) {
  std::mt19937 random(7);
  for (int n = 0; n < 300; ++n) {
    CuttingJob job;
    job.stock = {1000};
    // The stock offer cycles through one, two and three lengths. The kerf is 0, 3, 6 or 9, the
    // trim is 0 or 10, and jobs have 1 to 8 pieces of 50 to 749.
    if (n % 3 == 1) job.stock = {600, 1000};
    if (n % 3 == 2) job.stock = {500, 800, 1200};
    job.kerf = static_cast<Ticks>(random() % 4) * 3;
    job.trim = static_cast<Ticks>(random() % 2) * 10;
    const int pieces = 1 + static_cast<int>(random() % 8);
    for (int p = 0; p < pieces; ++p) job.pieces.push_back(50 + static_cast<Ticks>(random() % 700));
    const CuttingSolution solution = SolveCuttingStock(job);
    EXPECT_EQ(planFaults(job, solution), std::vector<std::string>{}) << "job " << n;
    const CuttingSolution firstFit = FirstFitDecreasing(job);
    EXPECT_EQ(planFaults(job, firstFit), std::vector<std::string>{}) << "job " << n << ", first fit";
    EXPECT_LE(solution.bars.size(), firstFit.bars.size()) << "job " << n;
    const auto [bars, stock] = bruteForce(job);
    EXPECT_EQ(solution.bars.size(), bars) << "job " << n;
    EXPECT_LE(solution.boundBars, static_cast<std::int64_t>(bars)) << "job " << n << ": the bound is not a bound";
    // With one stock length every bar costs the same, so equal bar counts mean equal stock. With
    // several lengths only the bar count must match.
    if (job.stock.size() == 1) {
      EXPECT_EQ(stockOf(solution), stock) << "job " << n;
    }
  }
}

TEST(CuttingStock, TheSameJobGivesTheSamePlanInWhateverOrderItsPiecesCome) {
  CuttingJob job = cutBarsJob(30, 6000, 3, 99);
  // Rounding down to a multiple of 50 repeats lengths. The plans are compared by piece lengths per
  // bar, because shuffled indices differ.
  for (Ticks& piece : job.pieces) piece -= piece % 50;  // repeated lengths, as a shop's list has
  const CuttingSolution first = SolveCuttingStock(job);
  const auto lengthsOf = [](const CuttingJob& of, const CuttingSolution& solution) {
    std::vector<std::vector<Ticks>> bars;
    for (const CutBarPlan& bar : solution.bars) {
      bars.emplace_back();
      for (std::size_t piece : bar.pieces) bars.back().push_back(of.pieces[piece]);
    }
    return bars;
  };
  CuttingJob shuffled = job;
  std::shuffle(shuffled.pieces.begin(), shuffled.pieces.end(), std::mt19937(5));
  EXPECT_EQ(lengthsOf(shuffled, SolveCuttingStock(shuffled)), lengthsOf(job, first));
  EXPECT_EQ(lengthsOf(job, SolveCuttingStock(job)), lengthsOf(job, first));
  EXPECT_EQ(SolveCuttingStock(job).lowerBound, first.lowerBound);
}

TEST(CuttingStock, FewerBarsComeBeforeLessStock) {
  // Six pieces of 500: two bars of 1500 are fewer than three of 1000.
  const CuttingJob job{{500, 500, 500, 500, 500, 500}, {500, 1000, 1500}, 0, 0};
  const CuttingSolution solution = SolveCuttingStock(job);
  EXPECT_EQ(planFaults(job, solution), std::vector<std::string>{});
  ASSERT_EQ(solution.bars.size(), 2u);
  EXPECT_TRUE(solution.provenMinimum());
  // Four pieces: two bars either way, and then no more than 2000 of stock.
  const CuttingJob four{{500, 500, 500, 500}, {500, 1000, 1500}, 0, 0};
  const CuttingSolution shorter = SolveCuttingStock(four);
  ASSERT_EQ(shorter.bars.size(), 2u);
  // Two bars of 1000 or one of 1500 with one of 500 make 2000. Any pair using a longer bar costs
  // more.
  EXPECT_EQ(stockOf(shorter), 2000);
}

TEST(CuttingStock, TheBoundRoundsUpOnlyPastTheProgramsTolerance) {
  // Values within the tolerance of a whole number stay at it: 3.0000000001 gives 3, while 3.01
  // rounds up to 4. A bound of 0 needs no bars.
  EXPECT_EQ(barsOfBound(3.0), 3);
  EXPECT_EQ(barsOfBound(3.0000000001), 3);
  EXPECT_EQ(barsOfBound(3.01), 4);
  EXPECT_EQ(barsOfBound(0), 0);
}

}  // namespace
}  // namespace korvath
