// Writes the sample catalogue DATA tree into the folder given as argument.
#include <cstdio>
#include <filesystem>

#include "generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvath-datagen DATA-FOLDER\n");
    return 2;
  }
  std::filesystem::path data = argv[1];
  if (!korvath::datagen::writeSampleTree(data)) return 1;
  if (!korvath::datagen::writeSampleDrawings(data)) return 1;
  return 0;
}
