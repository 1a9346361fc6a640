#pragma once
// The covering linear program of a cutting-stock problem, behind a small
// interface so that the column generation does not see the LP library:
// minimise the number of bars sum x_p subject to sum_p a_ip x_p >= d_i,
// x >= 0, over a growing set of patterns p.
#include <cstdint>
#include <memory>
#include <vector>

namespace korvath {

class CoveringProgram {
 public:
  explicit CoveringProgram(std::size_t itemTypes);
  ~CoveringProgram();
  CoveringProgram(const CoveringProgram&) = delete;
  CoveringProgram& operator=(const CoveringProgram&) = delete;

  // A pattern: how many of each item type one bar holds (zeros left out).
  void addPattern(const std::vector<int>& counts);
  void setDemand(const std::vector<int>& demand);
  // Solves from the last basis; false when the program was not solved to optimality.
  bool solve();

  double objective() const;
  std::vector<double> duals() const;   // one for each item type, never negative
  std::vector<double> values() const;  // one for each pattern, in the order added
  std::size_t patternCount() const;

 private:
  struct Model;
  std::unique_ptr<Model> model_;
};

}  // namespace korvath
