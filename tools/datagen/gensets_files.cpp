#include "gensets_files.h"

#include <stdexcept>

#include "catalogue/catalogue_table.h"
#include "catalogue/support_types.h"
#include "ground/value_writer.h"
#include "engineering_tables.h"

#ifndef KORVATH_VERSION_MAJOR
#define KORVATH_VERSION_MAJOR 4
#define KORVATH_VERSION_MINOR 2
#define KORVATH_VERSION_PATCH 2
#endif

namespace korvath::datagen {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
// A text that holds an inch mark cannot be quoted (the mark would end it); it
// is written bare, which reads back the same as it holds no comma.
std::string field(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return quoted(text);
  if (text.find(',') != std::string_view::npos || text.front() == '"' || text.front() == ' ')
    throw std::logic_error("value cannot be written: " + std::string(text));
  return std::string(text);
}
std::string pair(std::string_view first, std::string_view second) { return field(first) + "," + field(second) + "\r\n"; }

}  // namespace

std::string supportListContent() {
  // A drawing's description is its title, which is unique to its standard.
  std::string out;
  for (const CatalogueRow& row : Catalogue::instance().rows()) out += pair(row.drawingNumber, row.title);
  return out;
}

std::string supportListShortContent() {
  std::string out;
  for (const SupportType& type : supportTypes()) out += pair("PS-" + twoDigits(type.series), type.name);
  return out;
}

std::string pathFinderContent() {
  std::string out;
  for (const CatalogueRow& row : Catalogue::instance().rows()) out += pair(row.drawingNumber, row.partsListName);
  return out;
}

std::string sortOrderContent() {
  std::string out;
  for (const CatalogueRow& row : Catalogue::instance().rows()) out += quoted(row.drawingNumber) + "\r\n";
  return out;
}

std::string pipeSizeFileContent() {
  std::string out;
  for (const char* size : {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24", "28", "30", "32", "36"})
    out += std::string(size) + "\r\n";
  return out;
}

std::string equivalentsContent() {
  std::string out;
  for (const SteelSection& section : steelSections())
    out += quoted(section.uk) + "," + quoted(section.eu) + "," + quoted(section.us) + "\r\n";
  return out;
}

std::string partsListEquivalentsContent() {
  // Parts-list texts get no inch mark from the table itself: a US name that
  // takes one ends in the unit letters, which the text conversion turns into the mark.
  std::string out;
  for (const SteelSection& section : steelSections()) {
    const std::string& us = section.us;
    const bool bare = us.rfind("W", 0) == 0 || us.rfind("HP", 0) == 0 || us.rfind("MC", 0) == 0;
    out += quoted(section.uk) + "," + quoted(section.eu) + "," + quoted(bare ? us : us + "in") + "\r\n";
  }
  return out;
}

std::string dimensionEquivalentsContent() {
  std::string out;
  for (const PipeSize& size : pipeSizes()) out += pair("DN " + std::to_string(size.dn), size.nps + " INCH NB");
  return out;
}

std::string configsContent() { return ValueWriter().text("UK").text("Metric").content(); }

std::string versionContent() {
  return ValueWriter()
      .text(std::to_string(KORVATH_VERSION_MAJOR) + "." + std::to_string(KORVATH_VERSION_MINOR) + "." +
            std::to_string(KORVATH_VERSION_PATCH))
      .content();
}

std::string acadPathContent() { return ValueWriter().text("C:\\Program Files\\Autodesk\\AutoCAD 2024\\").content(); }
std::string ustationPathContent() {
  return ValueWriter().text("C:\\Program Files\\Bentley\\MicroStation 2024\\MicroStation\\").content();
}
std::string exportPathContent() { return ValueWriter().text("default").content(); }
std::string reportPathContent() { return ValueWriter().text("default").content(); }
std::string activeContent() { return ValueWriter().text("PS-01-01-A").content(); }
std::string recentFilesContent() { return ValueWriter().integer(0).content(); }
std::string drawingNumberContent() { return ValueWriter().text("1").content(); }
std::string printerSettingsContent() { return ValueWriter().text("").text("A4").content(); }

}  // namespace korvath::datagen
