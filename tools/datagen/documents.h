#pragma once
// The three text documents of the about window.
#include <string>

namespace korvath::datagen {

std::string acknowledgementsText();
std::string licenseText();
std::string disclaimerText();

}  // namespace korvath::datagen
