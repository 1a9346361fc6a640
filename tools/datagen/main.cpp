// Writes the sample catalogue DATA tree into the folder given as argument.
#include <cstdio>
#include <filesystem>

#include "generator.h"
#include "ground/data_tree.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvath-datagen DATA-FOLDER\n");
    return 2;
  }
  std::filesystem::path data = argv[1];
  if (!data.has_filename()) data = data.parent_path();  // a trailing separator
  // The paths are built under the folder that holds the data folder; the
  // folder given must be the one the data-tree module names there.
  const std::filesystem::path base = data.parent_path();
  const std::filesystem::path named = korvath::dataFolder(base);
  if (named != data) {
    std::fprintf(stderr, "korvath-datagen: %s is not the data folder of %s (that is %s)\n", data.string().c_str(),
                 base.string().c_str(), named.string().c_str());
    return 2;
  }
  if (!korvath::datagen::writeSampleTree(base)) return 1;
  if (!korvath::datagen::writeSampleDrawings(base)) return 1;
  return 0;
}
