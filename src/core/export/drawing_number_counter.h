#pragma once
// The project drawing-number counter, DATA/GENSETS/DRAWING_NO.txt: one quoted
// unpadded integer, the next drawing number. Every export and every printed
// page moves it on.
#include <filesystem>
#include <string>

#include "ground/user_interface.h"

namespace korvath {

// The counter's text padded to five digits by its leading number ("6" reads
// as "00006", "123" as "00123"); 100000 and above as written.
std::string padDrawingNumber(std::string_view text);

// Reads the counter into drawingNumber, padded. A missing or empty file shows
// "An error has occured at LoadDrawingNo" and leaves drawingNumber as it was.
void LoadDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui);

// Stores the leading whole number of drawingNumber plus one (a number that
// does not start with digits stores 1), then reads it back padded. A write
// failure shows "An error has occured at SaveDrawingNo" and leaves
// drawingNumber as it was.
void SaveDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui);

}  // namespace korvath
