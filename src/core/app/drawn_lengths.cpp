/*
 * Works out the lengths a drawing is drawn with by setting up each standard in a throwaway Session
 * that starts from a copy of the start support. The output options that open there are cached
 * under the unit system and the drawing number. drawnLengths and lengthsAboveMaximum copy the
 * cached options, fill in the row's written lengths and read back the result, so the cached model
 * itself is never changed.
 */
#include "app/drawn_lengths.h"

#include "app/dispatch.h"
#include "app/session.h"

namespace korvath {
namespace {

// A set-up that fails is known by its messages; they are not shown here: the
// drawing keeps the row's lengths, and whoever draws it says what went wrong.
class CountingMessages : public UserInterface {
 public:
  // Counts every message. Yes/No questions are answered No and all others OK, so no set-up step
  // waits on a user.
  MessageAnswer showMessage(const Message& message) override {
    ++count;
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  int count = 0;
};

}  // namespace

StandardLengths::StandardLengths(const CurrentSupport& start, const ReferenceLists& references)
    : start_(start), references_(references) {}

const std::optional<OutputOptionsModel>& StandardLengths::optionsFor(const std::string& supportNumber) {
  // The key is the unit text, a space and the drawing number. try_emplace makes a repeated
  // question return the stored entry, including an empty one left by a failed set-up.
  auto [at, added] = options_.try_emplace(std::string(unitSystemText(start_.unitSystem)) + ' ' + supportNumber);
  if (!added) return at->second;
  CountingMessages messages;
  Session session(messages);
  session.support = start_;
  session.references = references_;
  session.support.drawingNumber = supportNumber;
  DispatchStandard(session);
  // Options are kept only when the dispatch left the asked number in place and showed no message
  // at all.
  if (session.support.drawingNumber == supportNumber && messages.count == 0)
    at->second.emplace(session.support, OutputAction::ExportToCad);
  return at->second;
}

SupportLengths StandardLengths::drawnLengths(const std::string& supportNumber, const SupportLengths& written) {
  const std::optional<OutputOptionsModel>& opened = optionsFor(supportNumber);
  if (!opened) return written;
  // A copy is used so the cached options stay as they first opened.
  OutputOptionsModel options = *opened;
  options.fillLengths(written);
  return options.chosenLengths();
}

std::string StandardLengths::lengthsAboveMaximum(const std::string& supportNumber, const SupportLengths& written) {
  const std::optional<OutputOptionsModel>& opened = optionsFor(supportNumber);
  if (!opened) return {};
  OutputOptionsModel options = *opened;
  options.fillLengths(written);
  std::string text;
  // Each entry reads as name, length, "ABOVE MAXIMUM", maximum, and entries are joined by ", ". An
  // empty result means nothing is over its maximum.
  for (const LengthOverMaximum& over : options.lengthsOverMaximum())
    text += (text.empty() ? "" : ", ") + over.name + " " + over.length + " ABOVE MAXIMUM " + over.maximum;
  return text;
}

}  // namespace korvath
