/*
 * Runs the program's start in two calls: StartProgramFolders settles the folders and points
 * session.support.baseFolder at the result, then LoadProgramSettings reads every settings file
 * under that folder, so the first call must come first.
 */
#include "app/startup.h"

#include "data/reference_lists.h"
#include "export/drawing_number_counter.h"

namespace korvath {

ProgramFolders StartProgramFolders(Session& session, const ProgramPlaces& places, const CopyProgress& progress) {
  ProgramFolders folders = setUpProgramFolders(places.programFolder, places.environment, FindVersionNumber(),
                                               places.developmentFolder, session.ui, progress);
  // Every later load and save works under this folder, whether it is the per-user copy or the
  // program folder.
  session.support.baseFolder = folders.baseFolder;
  return folders;
}

ConfigsOutcome LoadProgramSettings(Session& session, ProgramSettings& settings, FrameLoadSteps& frame) {
  const std::filesystem::path& base = session.support.baseFolder;
  frame.placeFrame();
  LoadEquivalents(session.references, base, session.ui);
  LoadDimensionEquivalents(session.references, base, session.ui);
  LoadDrawingNo(base, session.support.outputDrawingNumber, session.ui);
  LoadAcadPath(settings.cadFolders, base, session.ui);
  LoadUstationPath(settings.cadFolders, base, session.ui);
  session.support.supportQuantity.assign(1, '1');  // one support to print until the output options say otherwise
  frame.showFrame();
  frame.loadRecentFiles();
  return LoadConfigs(session.support, session.ui);
}

// A plain FrameLoadSteps does nothing at each frame step.
ConfigsOutcome LoadProgramSettings(Session& session, ProgramSettings& settings) {
  FrameLoadSteps noFrame;
  return LoadProgramSettings(session, settings, noFrame);
}

}  // namespace korvath
