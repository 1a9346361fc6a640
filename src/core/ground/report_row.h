#pragma once
// One support of a project report, as the report file gives it: texts kept
// exactly as read (no trimming, no conversion).
#include <string>

namespace korvath {

struct ReportRow {
  std::string supportNumber;     // drawing number PS-ss-nn-V
  std::string lengthL;
  std::string lengthH;
  std::string lengthL1;
  std::string lengthL2;
  std::string customNote;
  std::string shortDescription;  // not in the file: the series description

  bool operator==(const ReportRow&) const = default;
};

}  // namespace korvath
