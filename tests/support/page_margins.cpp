/*
 * Measures the first page of a PDF as ink on paper: pdftoppm renders it at 100 dpi into the
 * scratch folder, ImageMagick's convert reports the ink's box within the page, and the pixel
 * distances become millimetres. marginsProblem judges those margins on their own.
 */
#include "page_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tool_run.h"

namespace korvath::testing {
namespace {

constexpr int kDotsPerInch = 100;
constexpr double kMillimetresPerPixel = 25.4 / kDotsPerInch;

}  // namespace

std::optional<PageMargins> measurePageMargins(const std::filesystem::path& pdf, const ScratchFolder& scratch,
                                              std::string& why) {
  const std::filesystem::path picture = scratch.path() / "margins";
  const ToolRun raster = runProgram(
      "pdftoppm", {"-r", std::to_string(kDotsPerInch), "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(),
                   picture.string()},
      scratch);
  if (raster.exitCode != 0) {
    why = "pdftoppm failed on " + pdf.string() + ": " + raster.errors;
    return std::nullopt;
  }
  // Paper width and height, the drawing's box and its offset, in pixels.
  const ToolRun trim = runProgram("convert", {picture.string() + ".png", "-threshold", "80%", "-negate", "-trim",
                                              "-format", "%W %H %w %h %X %Y", "info:"},
                                  scratch);
  std::istringstream numbers(trim.output);
  double paperWidth = 0, paperHeight = 0, width = 0, height = 0, left = 0, top = 0;
  // Thresholding at 80% and then negating turns paper black and ink white, so trim cuts the paper
  // away and reports the page size, the ink box and its offset; all six numbers must parse.
  if (trim.exitCode != 0 || !(numbers >> paperWidth >> paperHeight >> width >> height >> left >> top)) {
    why = "ImageMagick's convert did not trim the page (apt-get install imagemagick): " + trim.output + trim.errors;
    return std::nullopt;
  }
  // Right and bottom are what the page leaves after the offset and the box: a page 827 wide with
  // ink from 50 spanning 727 leaves 50 pixels, which is 12.7 mm.
  return PageMargins{left * kMillimetresPerPixel, top * kMillimetresPerPixel,
                     (paperWidth - left - width) * kMillimetresPerPixel,
                     (paperHeight - top - height) * kMillimetresPerPixel};
}

std::string marginsProblem(const PageMargins& m) {
  std::ostringstream problem;
  if (std::fabs(m.left - m.right) > 2) problem << "left and right differ by more than 2 mm; ";
  if (std::fabs(m.top - m.bottom) > 2) problem << "top and bottom differ by more than 2 mm; ";
  // With the one-pixel allowance of 0.254 mm, a margin of 4.75 mm still passes.
  if (std::min({m.left, m.top, m.right, m.bottom}) < 5 - kMillimetresPerPixel) problem << "a margin under 5 mm; ";
  if (problem.tellp() == 0) return {};
  problem << "margins left " << m.left << ", top " << m.top << ", right " << m.right << ", bottom " << m.bottom
          << " mm";
  return problem.str();
}

}  // namespace korvath::testing
