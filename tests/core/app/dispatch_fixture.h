#pragma once
// A small data tree for dispatch tests: the printer settings, per-drawing
// settings files and series databases that a dispatch reads, and set-up steps
// that record what the window was asked to do and what the record held then.
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "test_support.h"

namespace korvath::testing {

class RecordingSteps : public SetupSteps {
 public:
  explicit RecordingSteps(const CurrentSupport& support) : support_(support) {}

  void closeOutputOptions() override { calls.push_back("closeOutputOptions"); }
  void setWindowCaption(const std::string& title) override {
    calls.push_back("caption " + title + " | " + support_.variantType);
  }
  void resetFilterBox() override { calls.push_back("resetFilterBox"); }
  void prepareSheet() override { calls.push_back("prepareSheet" + state()); }
  void fillStandardsList() override { calls.push_back("fillStandardsList" + state()); }
  void composeSheet() override { calls.push_back("composeSheet" + state()); }

  std::vector<std::string> calls;

 private:
  // What the steps may rely on: the loaded row, the filters, the variant count.
  std::string state() const {
    return " | row " + std::to_string(support_.currentRow) + " nb " + (support_.filterNbDwg ? "yes" : "no") + " variants " +
           std::to_string(support_.variantCount);
  }
  const CurrentSupport& support_;
};

class DispatchTree {
 public:
  DispatchTree();

  // The per-drawing settings file of a drawing; its line 2 may name another one.
  void writeDrawingSettings(const std::string& drawingNumber, int currentRow,
                            const std::string& namedDrawing = {});
  // A series database with a title row and one row per standard number.
  void writeDatabase(const std::string& seriesCode, const std::vector<int>& standards);
  void writeSeriesSettings(const std::string& seriesCode, const std::string& drawingNumber);

  ScratchFolder folder;
};

}  // namespace korvath::testing
