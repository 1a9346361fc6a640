#include "cutting/cutting_stock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "cutting/linear_program.h"

namespace korvath {
namespace {

// A pattern must price above 1 by this much to enter: the duals carry the
// program's own tolerance, and a smaller margin would add a pattern again.
constexpr double kPricingMargin = 1e-7;
// The pricing search gives up after this many nodes (a count, never a time,
// so that every machine gives the same plan); the bound then stays sound.
constexpr long kPricingNodeLimit = 400000;
// Column generation rounds for one program; beyond them the bound is the
// sound one of the last round.
constexpr int kPricingRounds = 3000;
// Programs the backing-up dive may solve beyond two for each bar.
constexpr long kTargetDivePrograms = 1000;
constexpr long kShopLengths = 30;

// The job's distinct piece lengths, longest first, with how many of each.
struct ItemTypes {
  std::vector<Ticks> length;
  std::vector<Ticks> weight;  // the length with its kerf
  std::vector<int> demand;
  std::vector<std::vector<std::size_t>> pieces;  // the job's pieces of each type, in job order
  Ticks capacity = 0;                            // of the longest stock
};

ItemTypes itemTypesOf(const CuttingJob& job) {
  std::map<Ticks, std::vector<std::size_t>, std::greater<>> byLength;
  for (std::size_t i = 0; i < job.pieces.size(); ++i) byLength[job.pieces[i]].push_back(i);
  ItemTypes types;
  for (auto& [length, pieces] : byLength) {
    types.length.push_back(length);
    types.weight.push_back(length + job.kerf);
    types.demand.push_back(static_cast<int>(pieces.size()));
    types.pieces.push_back(std::move(pieces));
  }
  const Ticks longest = job.stock.empty() ? 0 : *std::max_element(job.stock.begin(), job.stock.end());
  types.capacity = usableLength(longest, job.trim);
  return types;
}

using Pattern = std::vector<int>;  // how many of each item type

// The best pattern for the duals: a bounded knapsack by depth-first branch
// and bound, items in order of dual per tick. Only patterns worth more than
// `floor` are looked for.
class PatternPricing {
 public:
  PatternPricing(const ItemTypes& types, const std::vector<double>& duals, const std::vector<int>& bounds)
      : types_(types), duals_(duals) {
    for (std::size_t i = 0; i < duals.size(); ++i)
      if (duals[i] > 1e-12 && bounds[i] > 0 && types.weight[i] <= types.capacity) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return duals[a] * static_cast<double>(types.weight[b]) > duals[b] * static_cast<double>(types.weight[a]);
    });
    for (std::size_t i : order_) bounds_.push_back(bounds[i]);
    current_.assign(order_.size(), 0);
  }

  // The most a pattern can be worth (the relaxed knapsack), at least 1.
  double upperBound() const { return std::max(1.0, relaxedValue(0, types_.capacity)); }

  // A pattern worth more than 1 + margin, the best of them when the search
  // finished; nothing when there is none (or the search gave up first).
  std::optional<Pattern> search() {
    best_ = 1.0 + kPricingMargin;
    descend(0, types_.capacity, 0.0);
    if (bestChoice_.empty()) return std::nullopt;
    Pattern pattern(types_.length.size(), 0);
    for (std::size_t k = 0; k < order_.size(); ++k) pattern[order_[k]] = bestChoice_[k];
    return pattern;
  }
  bool finished() const { return nodes_ <= kPricingNodeLimit; }

 private:
  double relaxedValue(std::size_t from, Ticks room) const {
    double value = 0;
    for (std::size_t k = from; k < order_.size() && room > 0; ++k) {
      const std::size_t i = order_[k];
      const Ticks weight = types_.weight[i];
      const Ticks take = std::min<Ticks>(bounds_[k], room / weight);
      value += static_cast<double>(take) * duals_[i];
      room -= take * weight;
      if (take < bounds_[k]) {
        value += duals_[i] * static_cast<double>(room) / static_cast<double>(weight);
        break;
      }
    }
    return value;
  }

  void descend(std::size_t k, Ticks room, double value) {
    if (++nodes_ > kPricingNodeLimit) return;
    if (value > best_ + 1e-12) {
      best_ = value;
      bestChoice_ = current_;
    }
    if (k == order_.size() || value + relaxedValue(k, room) <= best_ + 1e-12) return;
    const std::size_t i = order_[k];
    const int most = static_cast<int>(std::min<Ticks>(bounds_[k], room / types_.weight[i]));
    for (int take = most; take >= 0; --take) {
      current_[k] = take;
      descend(k + 1, room - take * types_.weight[i], value + take * duals_[i]);
      if (nodes_ > kPricingNodeLimit) break;
    }
    current_[k] = 0;
  }

  const ItemTypes& types_;
  const std::vector<double>& duals_;
  std::vector<std::size_t> order_;
  std::vector<int> bounds_;
  std::vector<int> current_;
  std::vector<int> bestChoice_;
  double best_ = 0;
  long nodes_ = 0;
};

// The same knapsack by dynamic programming over the lengths in their common
// measure, when that table is small: exact whatever the duals.
std::optional<Pattern> priceByTable(const ItemTypes& types, const std::vector<double>& duals,
                                    const std::vector<int>& bounds, Ticks unit) {
  const std::size_t room = static_cast<std::size_t>(types.capacity / unit);
  // Each type split into parts of 1, 2, 4, ... pieces, each part taken or not.
  struct Part {
    std::size_t type;
    int count;
    std::size_t size;
    double value;
  };
  std::vector<Part> parts;
  for (std::size_t i = 0; i < types.length.size(); ++i) {
    if (!(duals[i] > 1e-12)) continue;
    const std::size_t size = static_cast<std::size_t>(types.weight[i] / unit);
    int left = std::min<int>(bounds[i], static_cast<int>(room / size));
    for (int count = 1; left > 0; count *= 2) {
      const int take = std::min(count, left);
      parts.push_back({i, take, size * static_cast<std::size_t>(take), duals[i] * take});
      left -= take;
    }
  }
  std::vector<double> best(room + 1, 0.0);
  std::vector<std::vector<bool>> taken(parts.size(), std::vector<bool>(room + 1, false));
  for (std::size_t k = 0; k < parts.size(); ++k)
    for (std::size_t c = room; c >= parts[k].size && c + 1 > 0; --c) {
      const double with = best[c - parts[k].size] + parts[k].value;
      if (with > best[c] + 1e-12) {
        best[c] = with;
        taken[k][c] = true;
      }
      if (c == parts[k].size) break;
    }
  if (!(best[room] > 1.0 + kPricingMargin)) return std::nullopt;
  Pattern pattern(types.length.size(), 0);
  std::size_t c = room;
  for (std::size_t k = parts.size(); k-- > 0;)
    if (taken[k][c]) {
      pattern[parts[k].type] += parts[k].count;
      c -= parts[k].size;
    }
  return pattern;
}

// The common measure of the item weights and the capacity, and whether a
// table over it is small enough to build for every pricing.
Ticks commonMeasure(const ItemTypes& types) {
  Ticks unit = types.capacity;
  for (Ticks weight : types.weight) unit = std::gcd(unit, weight);
  return std::max<Ticks>(unit, 1);
}
bool tableFits(const ItemTypes& types, Ticks unit) {
  const double cells = static_cast<double>(types.capacity / unit + 1) * static_cast<double>(types.length.size()) * 8;
  return cells <= 2e7;
}

// The pattern pool and its covering program, solved again for each demand.
class ColumnGeneration {
 public:
  explicit ColumnGeneration(const ItemTypes& types)
      : types_(types), program_(types.length.size()), unit_(commonMeasure(types)), table_(tableFits(types, unit_)) {}

  void add(const Pattern& pattern) {
    if (std::all_of(pattern.begin(), pattern.end(), [](int count) { return count == 0; })) return;
    if (known_.insert(pattern).second) {
      patterns_.push_back(pattern);
      program_.addPattern(pattern);
    }
  }
  const std::vector<Pattern>& patterns() const { return patterns_; }

  // Solves the program for the demand, adding the patterns the duals price
  // above 1; the sound lower bound on the bars it found, nothing when the
  // program could not be solved.
  std::optional<double> solve(const std::vector<int>& demand) {
    program_.setDemand(demand);
    double bound = 0;
    for (int round = 0; round < kPricingRounds; ++round) {
      if (!program_.solve()) return std::nullopt;
      const std::vector<double> duals = program_.duals();
      PatternPricing pricing(types_, duals, demand);
      double dualValue = 0;
      for (std::size_t i = 0; i < duals.size(); ++i) dualValue += duals[i] * demand[i];
      // No pattern is worth more than the relaxed knapsack: a bound whatever happens next.
      bound = std::max(bound, dualValue / pricing.upperBound());
      std::optional<Pattern> pattern;
      bool exact = true;
      if (table_) {
        pattern = priceByTable(types_, duals, demand, unit_);
      } else {
        pattern = pricing.search();
        exact = pricing.finished();
      }
      if (!pattern) return exact ? std::max(bound, program_.objective()) : bound;
      const std::size_t before = patterns_.size();
      add(*pattern);
      if (patterns_.size() == before) return std::max(bound, program_.objective());
    }
    return bound;
  }
  std::vector<double> values() const { return program_.values(); }

 private:
  const ItemTypes& types_;
  CoveringProgram program_;
  Ticks unit_;
  bool table_;
  std::vector<Pattern> patterns_;
  std::set<Pattern> known_;
};

Pattern capped(const Pattern& pattern, const std::vector<int>& residual) {
  Pattern out(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) out[i] = std::min(pattern[i], residual[i]);
  return out;
}

bool isEmpty(const Pattern& pattern) {
  return std::all_of(pattern.begin(), pattern.end(), [](int count) { return count == 0; });
}

void take(const Pattern& pattern, std::vector<int>& residual) {
  for (std::size_t i = 0; i < pattern.size(); ++i) residual[i] -= pattern[i];
}

// First fit decreasing on item types: the longest piece first, each on the
// first bar with room for it.
std::vector<Pattern> firstFitPatterns(const ItemTypes& types, const std::vector<int>& demand) {
  std::vector<Pattern> bars;
  std::vector<Ticks> room;
  for (std::size_t i = 0; i < types.length.size(); ++i)
    for (int n = 0; n < demand[i]; ++n) {
      std::size_t bar = 0;
      while (bar < bars.size() && room[bar] < types.weight[i]) ++bar;
      if (bar == bars.size()) {
        bars.emplace_back(types.length.size(), 0);
        room.push_back(types.capacity);
      }
      ++bars[bar][i];
      room[bar] -= types.weight[i];
    }
  return bars;
}

// The dive: solve the program for the pieces still to place, fix every
// pattern the program uses whole, or else the one it uses most, and price
// again for the rest. What the program cannot place goes first fit.
// Fixing every whole pattern at once is fast; fixing only the most used one
// before pricing again loses less.
enum class DiveStep { EveryWholePattern, MostUsedPattern };

std::vector<Pattern> divePatterns(const ItemTypes& types, ColumnGeneration& generation, DiveStep step) {
  std::vector<Pattern> bars;
  std::vector<int> residual = types.demand;
  const auto remaining = [&] { return std::accumulate(residual.begin(), residual.end(), 0L); };
  while (remaining() > 0) {
    if (!generation.solve(residual)) break;
    const std::vector<double> values = generation.values();
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    bool fixed = false;
    for (std::size_t p : order) {
      const long whole = static_cast<long>(std::floor(values[p] + 1e-6));
      for (long n = 0; n < whole; ++n) {
        const Pattern bar = capped(generation.patterns()[p], residual);
        if (isEmpty(bar)) break;
        take(bar, residual);
        bars.push_back(bar);
        fixed = true;
      }
      if (fixed && step == DiveStep::MostUsedPattern) break;
    }
    if (fixed) continue;
    // Nothing is used whole: round up the patterns used at least half, most
    // used first, while the pieces they hold are still to place; at least the
    // most used one.
    for (std::size_t p : order) {
      if (values[p] <= 1e-9 || (fixed && values[p] < 0.5 - 1e-9)) break;
      const Pattern& pattern = generation.patterns()[p];
      const Pattern bar = capped(pattern, residual);
      if (isEmpty(bar) || (fixed && bar != pattern)) continue;
      take(bar, residual);
      bars.push_back(bar);
      fixed = true;
      if (step == DiveStep::MostUsedPattern) break;
    }
    if (!fixed) break;
  }
  for (Pattern& bar : firstFitPatterns(types, residual)) bars.push_back(std::move(bar));
  return bars;
}

// A dive that aims at a number of bars and backs up: after each pattern is
// fixed the program is priced again, and a fixing that leaves the rest
// needing more bars than the target allows is undone and the next most used
// pattern tried instead. The search is bounded by a count of programs
// solved, so every machine stops at the same place.
class TargetDive {
 public:
  TargetDive(ColumnGeneration& generation, std::int64_t target, long programs)
      : generation_(generation), target_(target), budget_(programs) {}

  std::optional<std::vector<Pattern>> run(const std::vector<int>& demand) {
    std::vector<int> residual = demand;
    std::vector<Pattern> bars;
    if (descend(residual, bars)) return bars;
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kChoices = 4;

  bool descend(std::vector<int>& residual, std::vector<Pattern>& bars) {
    if (std::all_of(residual.begin(), residual.end(), [](int count) { return count == 0; })) return true;
    if (budget_-- <= 0) return false;
    const std::optional<double> bound = generation_.solve(residual);
    if (!bound || static_cast<std::int64_t>(bars.size()) + barsOfBound(*bound) > target_) return false;
    const std::vector<double> values = generation_.values();
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    std::size_t tried = 0;
    for (std::size_t p : order) {
      if (tried == kChoices || values[p] <= 1e-9 || budget_ <= 0) break;
      const Pattern pattern = generation_.patterns()[p];
      const long copies = std::max(1L, static_cast<long>(std::floor(values[p] + 1e-6)));
      const std::size_t before = bars.size();
      const std::vector<int> kept = residual;
      for (long n = 0; n < copies; ++n) {
        const Pattern bar = capped(pattern, residual);
        if (isEmpty(bar)) break;
        take(bar, residual);
        bars.push_back(bar);
      }
      if (bars.size() == before) continue;
      ++tried;
      if (descend(residual, bars)) return true;
      residual = kept;
      bars.resize(before);
    }
    return false;
  }

  ColumnGeneration& generation_;
  std::int64_t target_;
  long budget_;
};

Ticks loadOf(const ItemTypes& types, const Pattern& pattern) {
  Ticks load = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) load += pattern[i] * types.weight[i];
  return load;
}

// The bars as the job's pieces: each on the shortest stock that holds it,
// the bars in a fixed order (longer stock first, then fuller), each bar's
// pieces longest first, the pieces of one length taken in job order.
CuttingSolution realise(const CuttingJob& job, const ItemTypes& types, std::vector<Pattern> bars) {
  std::vector<Ticks> stock = job.stock;
  std::sort(stock.begin(), stock.end());
  std::vector<std::pair<Ticks, Pattern>> placed;
  for (Pattern& bar : bars) {
    const Ticks load = loadOf(types, bar);
    Ticks chosen = stock.back();
    for (Ticks length : stock)
      if (usableLength(length, job.trim) >= load) {
        chosen = length;
        break;
      }
    placed.emplace_back(chosen, std::move(bar));
  }
  std::stable_sort(placed.begin(), placed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    const Ticks loadA = loadOf(types, a.second), loadB = loadOf(types, b.second);
    if (loadA != loadB) return loadA > loadB;
    return a.second > b.second;
  });
  CuttingSolution solution;
  std::vector<std::size_t> next(types.length.size(), 0);
  for (const auto& [length, bar] : placed) {
    CutBarPlan plan;
    plan.stock = length;
    for (std::size_t i = 0; i < bar.size(); ++i)
      for (int n = 0; n < bar[i]; ++n) plan.pieces.push_back(types.pieces[i][next[i]++]);
    plan.offcut = usableLength(length, job.trim) - loadOf(types, bar);
    solution.bars.push_back(std::move(plan));
  }
  return solution;
}

Ticks stockBought(const CuttingSolution& solution) {
  Ticks total = 0;
  for (const CutBarPlan& bar : solution.bars) total += bar.stock;
  return total;
}

double weightBound(const ItemTypes& types) {
  double total = 0;
  for (std::size_t i = 0; i < types.length.size(); ++i)
    total += static_cast<double>(types.weight[i]) * types.demand[i];
  return types.capacity > 0 ? total / static_cast<double>(types.capacity) : 0;
}

}  // namespace

std::int64_t barsOfBound(double bound) { return static_cast<std::int64_t>(std::ceil(bound - 1e-6)); }

CuttingSolution FirstFitDecreasing(const CuttingJob& job) {
  const ItemTypes types = itemTypesOf(job);
  CuttingSolution solution = realise(job, types, firstFitPatterns(types, types.demand));
  solution.lowerBound = weightBound(types);
  solution.boundBars = barsOfBound(solution.lowerBound);
  return solution;
}

CuttingSolution SolveCuttingStock(const CuttingJob& job) {
  if (job.pieces.empty() || job.stock.empty()) return {};
  const ItemTypes types = itemTypesOf(job);
  const std::vector<Pattern> firstFit = firstFitPatterns(types, types.demand);

  ColumnGeneration generation(types);
  for (std::size_t i = 0; i < types.length.size(); ++i) {
    Pattern single(types.length.size(), 0);
    single[i] = static_cast<int>(std::min<Ticks>(types.demand[i], types.capacity / types.weight[i]));
    generation.add(single);
  }
  for (const Pattern& bar : firstFit) generation.add(bar);

  double bound = weightBound(types);
  if (std::optional<double> programBound = generation.solve(types.demand)) bound = std::max(bound, *programBound);

  CuttingSolution solution = realise(job, types, firstFit);
  for (DiveStep step : {DiveStep::EveryWholePattern, DiveStep::MostUsedPattern}) {
    if (static_cast<std::int64_t>(solution.bars.size()) <= barsOfBound(bound)) break;
    CuttingSolution dived = realise(job, types, divePatterns(types, generation, step));
    if (dived.bars.size() < solution.bars.size() ||
        (dived.bars.size() == solution.bars.size() && stockBought(dived) < stockBought(solution)))
      solution = std::move(dived);
  }
  if (static_cast<std::int64_t>(solution.bars.size()) > barsOfBound(bound)) {
    // Each program prices over every piece length: jobs of many lengths get fewer.
    const long programs = (kTargetDivePrograms + static_cast<long>(2 * solution.bars.size())) * kShopLengths /
                          std::max<long>(kShopLengths, static_cast<long>(types.length.size()));
    TargetDive dive(generation, barsOfBound(bound), programs);
    if (std::optional<std::vector<Pattern>> bars = dive.run(types.demand)) solution = realise(job, types, std::move(*bars));
  }
  solution.lowerBound = bound;
  solution.boundBars = barsOfBound(bound);
  return solution;
}

}  // namespace korvath
