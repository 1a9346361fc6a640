#pragma once
// What a project run and its worker processes say to each other over their
// pipes. A message is a list of texts, each sent with its length in front,
// so that notes and paths may hold any byte. The run sends a worker the
// set-up first and then one request per drawing; the worker answers each
// request with a reply naming the same drawing.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_production.h"
#include "ground/unit_system.h"

namespace korvath::batch {

using WorkerMessage = std::vector<std::string>;

// The bytes of a message on the pipe.
std::string encodeMessage(const WorkerMessage& message);

// Takes the bytes from a pipe as they come and gives back whole messages.
class MessageReader {
 public:
  void append(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole message, once all its bytes have come.
  std::optional<WorkerMessage> next();
  // The bytes cannot be a message (a count or length that is no number, or
  // beyond what any message holds): nothing more is read from them.
  bool damaged() const noexcept { return damaged_; }
  // Bytes of a message not yet whole.
  bool holdsPart() const noexcept { return position_ < buffer_.size(); }

 private:
  std::optional<std::size_t> number(std::size_t& at, char end, std::size_t most);

  std::string buffer_;
  std::size_t position_ = 0;
  bool damaged_ = false;
};

// The set-up a worker starts from: the run's DATA tree (already set up by
// the run, used in place), units and sections, the folder the files go to,
// and the run's moment.
struct WorkerSetup {
  std::filesystem::path base;
  UnitSystem units = UnitSystem::Metric;
  SteelStandard steel = SteelStandard::UK;
  std::filesystem::path folder;
  RunStamp stamp;
};

// One drawing to produce; `index` names it in the reply.
struct DrawingRequest {
  std::size_t index = 0;
  DrawingJob job;
};

struct DrawingReply {
  std::size_t index = 0;
  DrawingResult result;
};

WorkerMessage messageOf(const WorkerSetup& setup);
WorkerMessage messageOf(const DrawingRequest& request);
WorkerMessage messageOf(const DrawingReply& reply);

// The message read as one of the above; nothing when it is another kind or malformed.
std::optional<WorkerSetup> setupFrom(const WorkerMessage& message);
std::optional<DrawingRequest> requestFrom(const WorkerMessage& message);
std::optional<DrawingReply> replyFrom(const WorkerMessage& message);

// Writes all the bytes to the file descriptor; false when it could not (the reader is gone).
bool writeAll(int fd, std::string_view bytes);

}  // namespace korvath::batch
