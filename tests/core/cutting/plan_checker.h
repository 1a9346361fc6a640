#pragma once
// An independent check of a cutting plan, written from the kerf rule alone
// and not from the solver: every piece on exactly one bar, every bar of a
// stock length on offer, and on each bar the trim at both ends, each piece
// with one kerf after it and the offcut adding up to the stock length.
#include <string>
#include <vector>

#include "cutting/cutting_stock.h"

namespace korvath::testing {

// The faults found, empty for a sound plan.
std::vector<std::string> planFaults(const CuttingJob& job, const CuttingSolution& solution);

// Known-optimum instances: Falkenauer's triplets (stock 1000, no kerf, every
// bar filled exactly by three pieces between 250 and 500), and bars cut at
// random into 2 to 5 pieces with their kerfs (stock and kerf given).
CuttingJob tripletJob(int triplets, unsigned seed);
CuttingJob cutBarsJob(int bars, Ticks stock, Ticks kerf, unsigned seed);

}  // namespace korvath::testing
