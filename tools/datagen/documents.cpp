/*
 * Supplies the three about-window texts as constant strings, each a capitalised heading, a blank
 * line and the body.
 */
#include "documents.h"

namespace korvath::datagen {

// Plain texts with CR LF line ends, as the program shows them whole.
std::string acknowledgementsText() {
  // Adjacent literals join into one string. Every line, the last included, ends in CR LF.
  return "ACKNOWLEDGEMENTS\r\n"
         "\r\n"
         "Korvath is built with the C++ standard library and the Qt toolkit.\r\n"
         "\r\n"
         "The sample catalogue shipped with this program was generated for demonstration. Its pipe\r\n"
         "outside diameters follow ASME B36.10M, its steel section names follow BS 4-1 and EN 10056-1,\r\n"
         "and its European and US equivalents are nearest sections by size and mass. These standards\r\n"
         "belong to their publishers; no text of them is reproduced here.\r\n";
}

std::string licenseText() {
  // The lone CR LF after the heading gives the blank line between heading and body.
  return "LICENSE\r\n"
         "\r\n"
         "You may use, copy and change this program and its sample catalogue for your own work and\r\n"
         "for your organisation's projects, and pass them on with this notice.\r\n"
         "\r\n"
         "The program and the sample catalogue come as they are, without warranty of any kind, to the\r\n"
         "extent the law allows.\r\n";
}

// The upper-case SAMPLE DATA belongs to the text itself.
std::string disclaimerText() {
  return "DISCLAIMER\r\n"
         "\r\n"
         "The drawings, dimensions, loads, weights and parts lists in this catalogue are SAMPLE DATA.\r\n"
         "They show how the program works; they are not a certified standard and have not been checked\r\n"
         "by a structural or piping engineer.\r\n"
         "\r\n"
         "Before any support is built, its design must be checked for the actual loads, temperatures,\r\n"
         "materials and codes of the project by a competent engineer. The makers of Korvath accept no\r\n"
         "responsibility for supports designed, fabricated or installed from this data.\r\n";
}

}  // namespace korvath::datagen
