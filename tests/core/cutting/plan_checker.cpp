/*
 * Helpers for the cutting-stock tests: planFaults checks a solution against its job on its own
 * terms, and tripletJob and cutBarsJob build seeded jobs whose number of bars is known by
 * construction. planFaults returns readable faults, and the list is empty when each bar uses an
 * offered stock length, holds pieces, has a non-negative offcut and adds up to its stock length,
 * and each piece sits on exactly one bar. Both generators shuffle their pieces so the order gives
 * the solver no hint.
 */
#include "plan_checker.h"

#include <algorithm>
#include <random>

namespace korvath::testing {

std::vector<std::string> planFaults(const CuttingJob& job, const CuttingSolution& solution) {
  std::vector<std::string> faults;
  // Counts the bars holding each piece, so a missing piece (0) and a repeated piece (2 or more)
  // are both caught.
  std::vector<int> placed(job.pieces.size(), 0);
  for (std::size_t b = 0; b < solution.bars.size(); ++b) {
    const CutBarPlan& bar = solution.bars[b];
    const std::string name = "bar " + std::to_string(b + 1);
    if (std::find(job.stock.begin(), job.stock.end(), bar.stock) == job.stock.end())
      faults.push_back(name + ": stock length " + std::to_string(bar.stock) + " is not on offer");
    if (bar.pieces.empty()) faults.push_back(name + ": holds no piece");
    // Walk along the bar: trim, then each piece and its kerf, then the offcut, then the trim.
    Ticks at = job.trim;
    for (std::size_t piece : bar.pieces) {
      if (piece >= job.pieces.size()) {
        faults.push_back(name + ": piece " + std::to_string(piece) + " is not in the job");
        // An index outside the job is reported and skipped, so placed is never indexed out of
        // range.
        continue;
      }
      ++placed[piece];
      at += job.pieces[piece] + job.kerf;
    }
    if (bar.offcut < 0) faults.push_back(name + ": negative offcut");
    if (at + bar.offcut + job.trim != bar.stock)
      faults.push_back(name + ": pieces, kerfs, offcut and trims make " + std::to_string(at + bar.offcut + job.trim) +
                       ", not the stock length " + std::to_string(bar.stock));
    if (at + job.trim > bar.stock) faults.push_back(name + ": over its stock length");
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (placed[i] != 1) faults.push_back("piece " + std::to_string(i) + " is on " + std::to_string(placed[i]) + " bars");
  return faults;
}

CuttingJob tripletJob(int triplets, unsigned seed) {
  std::mt19937 random(seed);
  CuttingJob job;
  job.stock = {1000};
  for (int t = 0; t < triplets; ++t) {
    // Falkenauer's recipe: the first piece from 380 to 490, the second from 250
    // to half of what is left, the third fills the bar; all above 250.
    const Ticks first = 380 + static_cast<Ticks>(random() % 111);
    // For first = 400, 600 remains and half of it is 300, so second is 250 plus random % 51, from
    // 250 to 300. The third piece is then between 300 and 350.
    const Ticks second = 250 + static_cast<Ticks>(random() % static_cast<unsigned>((1000 - first) / 2 - 250 + 1));
    const Ticks third = 1000 - first - second;
    for (Ticks piece : {first, second, third}) job.pieces.push_back(piece);
  }
  std::shuffle(job.pieces.begin(), job.pieces.end(), random);
  return job;
}

CuttingJob cutBarsJob(int bars, Ticks stock, Ticks kerf, unsigned seed) {
  std::mt19937 random(seed);
  CuttingJob job;
  job.stock = {stock};
  job.kerf = kerf;
  for (int b = 0; b < bars; ++b) {
    const int pieces = 2 + static_cast<int>(random() % 4);
    // Distinct cut points on the room the pieces and their kerfs share exactly.
    const Ticks room = stock - pieces * kerf;
    std::vector<Ticks> cuts{0, room};
    while (static_cast<int>(cuts.size()) < pieces + 1) {
      // Cuts fall from 1 to room-1, and duplicates are refused, so no piece has zero length.
      const Ticks cut = 1 + static_cast<Ticks>(random() % static_cast<unsigned>(room - 1));
      if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t c = 1; c < cuts.size(); ++c) job.pieces.push_back(cuts[c] - cuts[c - 1]);
  }
  std::shuffle(job.pieces.begin(), job.pieces.end(), random);
  return job;
}

}  // namespace korvath::testing
