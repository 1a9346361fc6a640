// What a project run and its workers say over their pipes: every message
// comes back as it was sent, however the pipe cuts the bytes, and bytes that
// are no message are told apart from a message not yet whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worker_protocol.h"

namespace korvath::batch {
namespace {

// Texts a message must carry unchanged: separators, digits, line ends, a NUL, nothing.
const std::string kAwkward = std::string("12:3:x\n\r\"PUMP, P-1\" ") + '\0' + "Größe";

DrawingRequest awkwardRequest(std::size_t index) {
  DrawingRequest request;
  request.index = index;
  request.job.row = {"PS-36-04-A", "1800", "", "0", "12:", kAwkward, "3", "GOAL POST"};
  request.job.drawingNumber = "00042";
  request.job.revision = "AB";
  request.job.stem = "007-00042";
  return request;
}

// Everything the reader gives back from the bytes fed in pieces of `piece` bytes.
std::vector<WorkerMessage> readInPieces(const std::string& bytes, std::size_t piece) {
  MessageReader reader;
  std::vector<WorkerMessage> messages;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.append(std::string_view(bytes).substr(at, piece));
    while (std::optional<WorkerMessage> message = reader.next()) messages.push_back(*message);
  }
  EXPECT_FALSE(reader.damaged());
  EXPECT_FALSE(reader.holdsPart());
  return messages;
}

TEST(WorkerProtocol, MessagesComeBackAsSentHoweverThePipeCutsThem) {
  const WorkerSetup setup{"/tmp/korvath-batch-x/base", UnitSystem::Inches, SteelStandard::EU, "/out/.korvath-batch-y",
                          {1700000000, "14/11/23  22:13"}};
  const DrawingReply produced{
      5, {std::nullopt, {}, false, {"the note's \"\u2264\" is written as \"?\"", kAwkward}, "9f86d081884c7d65"}};
  const DrawingReply skipped{
      6, DrawingResult::skippedFor("its export failed", {"An error has occured at LoadDxfForExport", kAwkward, ""})};
  const DrawingReply notWritten{8, {"its print page failed", {"No space left on device"}, true, {"a warning"}, ""}};
  const std::string bytes = encodeMessage(messageOf(setup)) + encodeMessage(messageOf(awkwardRequest(7))) +
                            encodeMessage(messageOf(produced)) + encodeMessage(messageOf(skipped)) +
                            encodeMessage(messageOf(notWritten));
  for (std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size()}) {
    SCOPED_TRACE(piece);
    const std::vector<WorkerMessage> messages = readInPieces(bytes, piece);
    ASSERT_EQ(messages.size(), 5u);
    const std::optional<WorkerSetup> setupRead = setupFrom(messages[0]);
    ASSERT_TRUE(setupRead);
    EXPECT_EQ(setupRead->base, setup.base);
    EXPECT_EQ(setupRead->units, setup.units);
    EXPECT_EQ(setupRead->steel, setup.steel);
    EXPECT_EQ(setupRead->folder, setup.folder);
    EXPECT_EQ(setupRead->stamp.when, setup.stamp.when);
    EXPECT_EQ(setupRead->stamp.dateTime, setup.stamp.dateTime);
    const std::optional<DrawingRequest> request = requestFrom(messages[1]);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->index, 7u);
    EXPECT_EQ(request->job, awkwardRequest(7).job);
    for (const auto& [message, sent] :
         {std::pair{messages[2], produced}, std::pair{messages[3], skipped}, std::pair{messages[4], notWritten}}) {
      const std::optional<DrawingReply> reply = replyFrom(message);
      ASSERT_TRUE(reply);
      EXPECT_EQ(reply->index, sent.index);
      EXPECT_EQ(reply->result, sent.result);
    }
  }
}

TEST(WorkerProtocol, BytesThatAreNoMessageAreToldApartFromAMessageNotYetWhole) {
  const struct {
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"", false},
      {"2:5:setup", false},              // its second text has not come
      {"2:5:setup3", false},             // nor the rest of its length
      {"x:", true},                      // a count that is no number
      {":", true},                       // nor is an empty one
      {"1:-1:", true},                   // a length that is no number
      {"99999999999999999999:", true},  // more texts than any message holds
      {"1:9999999999:", true},           // a text longer than any message holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    MessageReader reader;
    reader.append(c.bytes);
    EXPECT_EQ(reader.next(), std::nullopt);
    EXPECT_EQ(reader.damaged(), c.damaged);
    EXPECT_EQ(reader.holdsPart(), !c.bytes.empty());
  }
}

TEST(WorkerProtocol, AMessageOfAnotherKindOrShapeIsNotTakenForOne) {
  const WorkerMessage request = messageOf(awkwardRequest(1));
  WorkerMessage shortRequest = request;
  shortRequest.pop_back();
  WorkerMessage badIndex = request;
  badIndex[1] = "1x";
  WorkerMessage badUnits = messageOf(WorkerSetup{});
  badUnits[2] = "Furlongs";
  WorkerMessage badOutcome = messageOf(DrawingReply{1, {}});
  badOutcome[2] = "maybe";
  // More messages said than the reply holds.
  WorkerMessage badCount = messageOf(DrawingReply{1, DrawingResult::skippedFor("its export failed", {"a message"})});
  badCount[5] = "2";

  EXPECT_FALSE(setupFrom(request));
  EXPECT_FALSE(replyFrom(request));
  EXPECT_FALSE(requestFrom(shortRequest));
  EXPECT_FALSE(requestFrom(badIndex));
  EXPECT_FALSE(setupFrom(badUnits));
  EXPECT_FALSE(replyFrom(badOutcome));
  EXPECT_FALSE(replyFrom(badCount));
  EXPECT_FALSE(requestFrom({}));
}

}  // namespace
}  // namespace korvath::batch
