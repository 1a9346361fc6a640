/*
 * Builds a dialog with a summary line from problemsSummary, a read-only table filled from
 * problemRows under the kProblemHeadings column titles, and a Close button.
 */
#include "report_problems_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvath {

ReportProblemsDialog::ReportProblemsDialog(const ReportProblems& problems, const QString& reportName, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmReportProblems");
  setWindowTitle("Left out of the lists - " + reportName);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromStdString(problemsSummary(problems)), this));

  const std::vector<std::array<std::string, 3>> rows = problemRows(problems);
  // The table is sized to its rows and headings before filling, so every setItem below lands in an
  // existing cell.
  table_ = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(kProblemHeadings.size()), this);
  table_->setObjectName("ProblemList");
  QStringList headings;
  for (std::string_view heading : kProblemHeadings)
    headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  table_->setHorizontalHeaderLabels(headings);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(kProblemHeadings.size()); ++c)
      table_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
  // Columns fit their text first, and then the last one stretches to take the rest of the width.
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close emits rejected, so exec() returns QDialog::Rejected, the only result this dialog gives.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(900, 400);
}

}  // namespace korvath
