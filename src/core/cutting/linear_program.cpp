/*
 * Wraps a Clp simplex model as the covering program: one row per item type with a lower bound of
 * the demand and no upper bound, and one column per pattern costing 1, so the objective counts
 * bars. Callers add patterns and set the demand, then call solve, then read the objective, the
 * duals or the values. The model keeps its basis between solves, and the demandChanged flag picks
 * which simplex restarts from it.
 */
#include "cutting/linear_program.h"

#include <ClpSimplex.hpp>
#include <algorithm>

namespace korvath {

struct CoveringProgram::Model {
  ClpSimplex simplex;
  bool demandChanged = true;
};

CoveringProgram::CoveringProgram(std::size_t itemTypes) : model_(std::make_unique<Model>()) {
  ClpSimplex& lp = model_->simplex;
  lp.setLogLevel(0);
  // Clp reads direction 1 as minimise.
  lp.setOptimizationDirection(1);
  // The rows start with no columns; each addPattern adds one.
  lp.resize(static_cast<int>(itemTypes), 0);
  for (int i = 0; i < static_cast<int>(itemTypes); ++i) {
    lp.setRowLower(i, 0.0);
    lp.setRowUpper(i, COIN_DBL_MAX);
  }
}

CoveringProgram::~CoveringProgram() = default;

void CoveringProgram::addPattern(const std::vector<int>& counts) {
  std::vector<int> rows;
  std::vector<double> elements;
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (counts[i] > 0) {
      rows.push_back(static_cast<int>(i));
      elements.push_back(counts[i]);
    }
  // Column bounds 0 to infinity and cost 1; the basis is left as it was, so the next solve
  // restarts from it.
  model_->simplex.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX, 1.0);
}

void CoveringProgram::setDemand(const std::vector<int>& demand) {
  // Only the first demand.size() rows change; any row after them keeps its earlier lower bound, 0
  // from construction.
  for (std::size_t i = 0; i < demand.size(); ++i) model_->simplex.setRowLower(static_cast<int>(i), demand[i]);
  model_->demandChanged = true;
}

bool CoveringProgram::solve() {
  ClpSimplex& lp = model_->simplex;
  // From the last basis: new patterns keep it primal feasible (primal
  // simplex), a changed demand keeps it dual feasible (dual simplex).
  if (model_->demandChanged)
    lp.dual();
  else
    lp.primal();
  // Cleared so that patterns added later are solved with the primal simplex.
  model_->demandChanged = false;
  if (lp.status() != 0) {
    // Once more from scratch before giving up.
    lp.allSlackBasis(true);
    lp.primal();
  }
  // Clp status 0 means optimal.
  return lp.status() == 0;
}

double CoveringProgram::objective() const { return model_->simplex.objectiveValue(); }

std::vector<double> CoveringProgram::duals() const {
  const ClpSimplex& lp = model_->simplex;
  const double* row = lp.getRowPrice();
  std::vector<double> duals(row, row + lp.getNumRows());
  // Duals of >= rows in a minimisation are not negative; clamping drops small negative values left
  // by the solver's tolerance.
  for (double& dual : duals) dual = std::max(0.0, dual);
  return duals;
}

std::vector<double> CoveringProgram::values() const {
  const ClpSimplex& lp = model_->simplex;
  const double* column = lp.getColSolution();
  return std::vector<double>(column, column + lp.getNumCols());
}

std::size_t CoveringProgram::patternCount() const { return static_cast<std::size_t>(model_->simplex.getNumCols()); }

}  // namespace korvath
