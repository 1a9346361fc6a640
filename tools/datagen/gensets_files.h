#pragma once
// The contents of the program-wide files in DATA/GENSETS.
#include <string>

namespace korvath::datagen {

std::string supportListContent();       // SupportList.csv: every drawing and its description
std::string supportListShortContent();  // SupportListShort.csv: every series and its description
std::string pathFinderContent();        // PathFinder.txt: drawing number, parts-list folder
std::string sortOrderContent();         // SortOrderFile.txt: every drawing in catalogue order
std::string pipeSizeFileContent();      // PipeSizeFile.csv: the 16 sizes of the NB DWG filter
std::string equivalentsContent();       // Equivalents.csv: UK, European, US section names
std::string partsListEquivalentsContent();  // Equivalents_ForPartsList.csv
std::string dimensionEquivalentsContent();  // Equivalents_Dims.csv: DN and NPS
// The small settings value files.
std::string configsContent();           // "UK", "Metric"
std::string versionContent();           // the program's version text
std::string acadPathContent();
std::string ustationPathContent();
std::string exportPathContent();        // "default"
std::string reportPathContent();        // "default"
std::string activeContent();            // the drawing a first window opens on
std::string recentFilesContent();       // no recent drawings yet
std::string drawingNumberContent();     // the counter starts at 1
std::string printerSettingsContent();   // no printer chosen yet, A4 paper

}  // namespace korvath::datagen
