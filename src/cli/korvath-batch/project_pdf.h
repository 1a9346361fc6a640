#pragma once
// The PDF files a project run paints: one print page per drawing, and the
// cover that lists its drawings and opens the project's one PDF (put
// together in project_pdf_assembly.h). Both are put in place only when whole
// (paint/pdf_file.h), and both carry the run's
// moment as their creation date, so that a run gives the same bytes however
// its work was spread.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "project/register_views.h"

namespace korvath::batch {

// The moment of a run: the DATE/TIME text of the title blocks and the PDF creation date.
struct RunStamp {
  std::time_t when = 0;
  std::string dateTime;
};

// The print page of the record (output fields set, as after Continue) as a
// one-page PDF. False when it could not be written (said through ui, with
// the reason); nothing is then left under the file's name.
bool writePagePdf(const std::filesystem::path& file, const CurrentSupport& support, UserInterface& ui,
                  const RunStamp& stamp);

// The cover: the register as a table, then texts across the page at its foot (the project's mass).
struct Cover {
  RegisterTable table;
  std::vector<std::string> foot;
};

// The cover page(s) of the register. False when the file could not be
// written (said through ui, with the reason).
bool writeCoverPdf(const std::filesystem::path& file, const std::string& heading, const Cover& cover,
                   UserInterface& ui, const RunStamp& stamp);

// The lines one cover page holds, the foot's texts counted as lines. The
// cover is landscape, so that the register's columns leave the titles room.
inline constexpr std::size_t kCoverLinesPerPage = 48;

}  // namespace korvath::batch
