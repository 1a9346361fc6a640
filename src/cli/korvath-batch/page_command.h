#pragma once
// korvath-batch page: one drawing's print page as a PDF file, through the
// same dispatch, output options and page as QUICK VIEW and Print.
#include <QStringList>

namespace korvath::batch {

int runPage(const QStringList& arguments);

}  // namespace korvath::batch
