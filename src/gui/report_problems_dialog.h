#pragma once
// The list of what the reports window's lists leave out: one row per report
// lines, drawing number and reason, as the core's problem list gives them.
#include <QDialog>

#include "reports/report_problems.h"

class QTableWidget;

namespace korvath {

class ReportProblemsDialog : public QDialog {
  Q_OBJECT

 public:
  ReportProblemsDialog(const ReportProblems& problems, const QString& reportName, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace korvath
