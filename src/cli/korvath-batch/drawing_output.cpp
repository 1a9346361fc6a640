/*
 * Runs one subcommand that writes a single drawing's output file, with its name, help, file kind,
 * title-block conversion and writer taken from a DrawingOutput. Options, the drawing number and
 * the target are all checked before a batch session starts. The session then dispatches the
 * standard and builds the output options model as the dialog opens. The given lengths, quantity,
 * note and drawing number are applied before Continue. A counter number is taken for "next" just
 * before writing and given back if writing fails. Any message the batch UI showed makes the exit
 * code kReportedErrors.
 */
#include "drawing_output.h"

#include <unistd.h>

#include <array>
#include <iostream>
#include <regex>
#include <system_error>

#include "app/dispatch.h"
#include "batch_command.h"
#include "export/drawing_number_counter.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "units/length_text.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// The name the counter is asked for with.
constexpr const char* kNextNumber = "next";

// A length box of the dialog and the option that fills it.
struct LengthOption {
  const char* name;
  // A pointer to member selecting which LengthBox of the model the option fills, so one loop
  // handles all four lengths.
  LengthBox OutputOptionsModel::*box;
};
constexpr std::array<LengthOption, 4> kLengths = {{{"L", &OutputOptionsModel::l},
                                                   {"H", &OutputOptionsModel::h},
                                                   {"L1", &OutputOptionsModel::l1},
                                                   {"L2", &OutputOptionsModel::l2}}};

// Rejects empty text and text with leading or trailing blanks, so " 1200" fails even if
// isLengthText would accept it.
bool isLength(const std::string& text) { return !text.empty() && trimBlanks(text) == text && isLengthText(text); }

bool isNumberOff(const std::string& text) {
  // Accepts 1 to 999999 with no sign or leading zero, so "0", "007" and "1000000" are refused. The
  // static regex is built only once.
  static const std::regex count(R"([1-9]\d{0,5})");
  return std::regex_match(text, count);
}

// Why the target cannot be written, found before anything is set up.
std::optional<std::string> unwritableTarget(const fs::path& target) {
  // The error_code overloads keep filesystem queries from throwing; a query that fails answers
  // false.
  std::error_code error;
  if (fs::is_directory(target, error)) return "cannot write " + target.string() + ": it is a folder";
  // A pipe or a device would be replaced by a file, or block the program.
  if (fs::exists(target, error) && !fs::is_regular_file(target, error))
    return "cannot write " + target.string() + ": " + notARegularFileError().message();
  // A bare name such as "a.dxf" is checked against the current folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, error)) return "cannot write " + target.string() + ": no folder " + folder.string();
  // Creating a file needs write permission to add the entry and execute permission to reach the
  // folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "cannot write " + target.string() + ": the folder " + folder.string() + " is not writable";
  return std::nullopt;
}

}  // namespace

int runDrawingOutput(const DrawingOutput& output, const QStringList& arguments) {
  SubcommandParser command(output.name, output.usage, output.description);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("DRAWING", "Drawing number of the catalogue, PS-ss-nn-V.");
  parser.addOption({{"o", "out"}, QString("The %1 file to write (required).").arg(output.fileKind), output.fileName});
  // Qt's help shows a one-letter option name with a single dash, so the help of L and H adds that
  // the double-dash form works too; L1 and L2 already show with two dashes.
  for (const LengthOption& length : kLengths)
    parser.addOption({length.name,
                      QString("Length %1 in the drawing's units, for a standard that leaves it open "
                              "(default: the standard's maximum).%2")
                          .arg(length.name, std::string_view(length.name).size() == 1
                                                ? QString(" Also --%1.").arg(length.name)
                                                : QString()),
                      "v"});
  parser.addOption({"qty", "Number off for the title block (default 1).", "n"});
  parser.addOption({"drawing-no",
                    "Drawing number for the title block (default: the support number). 'next' takes the next "
                    "number of the project counter (GENSETS/DRAWING_NO.txt), advancing it (a file that cannot be "
                    "written gives it back); a number that starts with digits moves the counter past it.",
                    "text"});
  parser.addOption({"note", "Custom note for the title block (default: none).", "text"});
  parser.addOption({"allow-over-max", "Draw lengths above the standard's maximum (refused without it)."});
  command.addTreeOptions();
  if (std::optional<int> done = command.parse(arguments)) return *done;

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return command.usageError("expected one drawing number");
  const std::string out = bytesOf(parser.value("out"));
  if (out.empty()) return command.usageError(std::string("--out ") + output.fileName + " is required");
  TreeOptions treeOptions;
  if (std::optional<std::string> problem = command.readTreeOptions(treeOptions)) return command.usageError(*problem);
  // Lengths are checked as text here, before any session exists; whether the standard leaves them
  // open is known only after dispatch.
  for (const LengthOption& length : kLengths)
    if (parser.isSet(length.name) && !isLength(bytesOf(parser.value(length.name))))
      return command.usageError(std::string("--") + length.name + " takes a length, a number such as 1200 or 47.5");
  if (parser.isSet("qty") && !isNumberOff(bytesOf(parser.value("qty"))))
    return command.usageError("--qty takes a whole number from 1 to 999999");
  std::optional<std::string> note, drawingNumber;
  // titleBlockText returns nothing for text the file's character set cannot hold, and that is a
  // usage error naming the set.
  for (auto [name, text] : {std::pair{"note", &note}, std::pair{"drawing-no", &drawingNumber}}) {
    if (!parser.isSet(name)) continue;
    *text = output.titleBlockText(parser.value(name));
    if (!*text) return command.usageError(std::string("--") + name + " takes only characters of " + output.characterSet);
  }

  const std::string drawing = bytesOf(positional.front());
  const CatalogueRow* row = Catalogue::instance().find(drawing);
  if (!row) return fail(kUnknownDrawing, drawing + " is not a drawing number of the catalogue");
  const fs::path target = out;
  if (std::optional<std::string> problem = unwritableTarget(target)) return fail(kNotWritten, *problem);

  BatchSession batch;
  if (std::optional<int> failed = batch.start(treeOptions)) return *failed;
  Session& session = batch.session();
  CurrentSupport& support = session.support;

  support.drawingNumber = drawing;
  DispatchStandard(session);
  // A dispatch that left a different drawing number, or showed any message, counts as failed, and
  // nothing is written.
  if (support.drawingNumber != drawing || batch.ui().shown() > 0)
    return fail(kReportedErrors, drawing + " could not be set up; nothing written");

  // The dialog as it opens, then what the command line changes in it.
  OutputOptionsModel options(support, output.action);
  // Values go into the boxes of the freshly opened model, as if typed into the dialog.
  for (const LengthOption& length : kLengths) {
    if (!parser.isSet(length.name)) continue;
    LengthBox& box = options.*length.box;
    // The dialog has no box for a length the standard fixes: a value for it would be lost.
    if (!box.visible)
      return command.usageError(drawing + " leaves no length " + length.name + " open; leave out --" + length.name);
    box.text = bytesOf(parser.value(length.name));
  }
  // Checked only after all given lengths are in place; only the first length over its maximum is
  // reported.
  const std::vector<LengthOverMaximum> overMaximum = options.lengthsOverMaximum();
  if (!overMaximum.empty() && !parser.isSet("allow-over-max")) {
    const LengthOverMaximum& over = overMaximum.front();
    return command.usageError(over.name + " " + over.length + " is above this standard's maximum " + over.maximum +
                              "; give --allow-over-max to draw it all the same");
  }
  if (parser.isSet("qty")) options.numberOff = bytesOf(parser.value("qty"));
  if (note) options.customNote = *note;
  // Comparing the optional with "next" is false when no --drawing-no was given, so only the exact
  // text "next" takes a counter number.
  const bool nextNumber = drawingNumber == kNextNumber;
  if (drawingNumber && !nextNumber) options.drawingNumber = *drawingNumber;
  options.Continue(support, session.ui);
  if (batch.ui().shown() > 0) return fail(kReportedErrors, "the output options of " + drawing + " failed; nothing written");
  std::optional<DrawingNumbers> taken;
  if (nextNumber) {
    // Taken just before the file is written, so that no other taker can get it meanwhile.
    const TakenNumbers next = TakeDrawingNumbers(support.baseFolder, 1, session.ui);
    // A refused counter ends the run through counterRefused before anything is written.
    if (!next.numbers) return counterRefused(next, batch.ui());
    taken = next.numbers;
    // One number was asked for, so text(0) is the only one taken.
    support.outputDrawingNumber = taken->text(0);
  }

  if (const std::optional<std::string> problem = output.write(session, target)) {
    // The taken number is handed back, so a failed write does not use up a counter number.
    if (taken) ReturnDrawingNumbers(support.baseFolder, *taken);
    return fail(kNotWritten, "cannot write " + target.string() + (problem->empty() ? "" : ": " + *problem));
  }
  // A number given, as one typed into the dialog, moves the counter past it.
  if (!nextNumber) SaveDrawingNo(support.baseFolder, support.outputDrawingNumber, session.ui);

  std::error_code error;
  // If the absolute path cannot be made, the target is printed as given.
  const fs::path written = fs::absolute(target, error);
  std::cout << (error ? target : written).string() << "\n";
  // Messages shown while writing or saving the counter still make the exit code kReportedErrors,
  // even though the file was written.
  return batch.ui().shown() > 0 ? kReportedErrors : kSuccess;
}

}  // namespace korvath::batch
