/*
 * Turns the messages between a run and its workers into bytes and back. A message is encoded as
 * its field count, then each field as its length, a colon and its bytes. MessageReader gathers
 * pipe bytes and gives back each message only once it is whole, and it stops for good at a number
 * that cannot belong to a message. The messageOf overloads build the setup, drawing and reply
 * messages, with the kind as the first field, and setupFrom, requestFrom and replyFrom read them
 * back. writeAll sends the encoded bytes to a descriptor.
 */
#include "worker_protocol.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

namespace korvath::batch {
namespace {

// Beyond these the bytes are not a message of ours: a damaged stream must
// not make the reader wait for gigabytes.
constexpr std::size_t kMostFields = 1u << 20;
constexpr std::size_t kMostFieldBytes = 1u << 28;

constexpr std::string_view kSetup = "setup";
constexpr std::string_view kDrawing = "drawing";
constexpr std::string_view kReply = "reply";
constexpr std::string_view kProduced = "produced";
constexpr std::string_view kSkipped = "skipped";
constexpr std::string_view kNotWritten = "not-written";

// The summary row's texts in the order a request carries them.
constexpr std::array<std::string SummaryRow::*, 8> kRowFields = {
    &SummaryRow::supportNumber, &SummaryRow::lengthL,    &SummaryRow::lengthH,  &SummaryRow::lengthL1,
    &SummaryRow::lengthL2,      &SummaryRow::customNote, &SummaryRow::quantity, &SummaryRow::shortDescription};

template <typename Number>
std::optional<Number> numberIn(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text and trailing characters are both refused, so "12x" gives nothing rather than 12.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool isKind(const WorkerMessage& message, std::string_view kind, std::size_t leastSize) {
  // The size is checked first, so front() is never called on an empty message.
  return message.size() >= leastSize && message.front() == kind;
}

}  // namespace

// For example, {"reply", "7"} becomes "2:5:reply1:7": the count, then the length and bytes of each
// field.
std::string encodeMessage(const WorkerMessage& message) {
  std::string bytes = std::to_string(message.size()) + ':';
  for (const std::string& field : message) {
    bytes += std::to_string(field.size());
    bytes += ':';
    bytes += field;
  }
  return bytes;
}

// Reads decimal digits from `at` up to `end`, and there must be at least one digit. When the bytes
// run out it returns nothing and leaves damaged_ unset, so the caller can wait for more.
std::optional<std::size_t> MessageReader::number(std::size_t& at, char end, std::size_t most) {
  std::size_t value = 0;
  for (std::size_t digits = 0;; ++digits, ++at) {
    if (at == buffer_.size()) return std::nullopt;  // more to come
    const char c = buffer_[at];
    if (c == end && digits > 0) {
      ++at;
      return value;
    }
    // The limit is checked after each digit, so value stays within `most` (at most 2^28). Because
    // of that, value * 10 can never wrap a size_t.
    if (c < '0' || c > '9' || (value = value * 10 + static_cast<std::size_t>(c - '0')) > most) {
      damaged_ = true;
      return std::nullopt;
    }
  }
}

std::optional<WorkerMessage> MessageReader::next() {
  if (damaged_) return std::nullopt;
  // The parse works on a copy of position_, so a message that is not yet whole is parsed again
  // from its start once more bytes come.
  std::size_t at = position_;
  const std::optional<std::size_t> count = number(at, ':', kMostFields);
  if (!count) return std::nullopt;
  WorkerMessage message;
  message.reserve(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const std::optional<std::size_t> length = number(at, ':', kMostFieldBytes);
    // A field whose bytes have not all arrived yields nothing, and position_ is not moved.
    if (!length || buffer_.size() - at < *length) return std::nullopt;
    message.emplace_back(buffer_, at, *length);
    at += *length;
  }
  position_ = at;
  // The bytes read are dropped once they are a good part of what is held.
  if (position_ > 65536 && position_ * 2 > buffer_.size()) {
    buffer_.erase(0, position_);
    position_ = 0;
  }
  return message;
}

WorkerMessage messageOf(const WorkerSetup& setup) {
  return {std::string(kSetup),
          setup.base.string(),
          std::string(unitSystemText(setup.units)),
          std::string(steelStandardText(setup.steel)),
          setup.folder.string(),
          std::to_string(static_cast<long long>(setup.stamp.when)),
          setup.stamp.dateTime};
}

std::optional<WorkerSetup> setupFrom(const WorkerMessage& message) {
  if (message.size() != 7 || !isKind(message, kSetup, 7)) return std::nullopt;
  WorkerSetup setup;
  setup.base = message[1];
  // Only the two unit texts are let through before parseUnitSystem reads the field.
  if (message[2] != unitSystemText(UnitSystem::Metric) && message[2] != unitSystemText(UnitSystem::Inches))
    return std::nullopt;
  setup.units = parseUnitSystem(message[2]);
  const std::optional<SteelStandard> steel = parseSteelStandard(message[3]);
  const std::optional<long long> when = numberIn<long long>(message[5]);
  if (!steel || !when) return std::nullopt;
  setup.steel = *steel;
  setup.folder = message[4];
  setup.stamp = {static_cast<std::time_t>(*when), message[6]};
  return setup;
}

WorkerMessage messageOf(const DrawingRequest& request) {
  WorkerMessage message = {std::string(kDrawing), std::to_string(request.index)};
  // The row texts follow the kind and index in kRowFields order, which requestFrom reads back in
  // the same order.
  for (std::string SummaryRow::*field : kRowFields) message.push_back(request.job.row.*field);
  message.push_back(request.job.drawingNumber);
  message.push_back(request.job.revision);
  message.push_back(request.job.stem);
  return message;
}

std::optional<DrawingRequest> requestFrom(const WorkerMessage& message) {
  // 2 + 8 + 3 gives 13 fields.
  constexpr std::size_t kSize = 2 + kRowFields.size() + 3;
  if (message.size() != kSize || !isKind(message, kDrawing, kSize)) return std::nullopt;
  const std::optional<std::size_t> index = numberIn<std::size_t>(message[1]);
  if (!index) return std::nullopt;
  DrawingRequest request;
  request.index = *index;
  std::size_t at = 2;
  for (std::string SummaryRow::*field : kRowFields) request.job.row.*field = message[at++];
  request.job.drawingNumber = message[at++];
  request.job.revision = message[at++];
  request.job.stem = message[at++];
  return request;
}

WorkerMessage messageOf(const DrawingReply& reply) {
  const DrawingResult& result = reply.result;
  // A produced result wins; otherwise the outcome is not-written when notWritten is set, and
  // skipped in every other case.
  const std::string_view outcome = result.produced() ? kProduced : result.notWritten ? kNotWritten : kSkipped;
  WorkerMessage message = {std::string(kReply), std::to_string(reply.index), std::string(outcome),
                           result.skipped.value_or(""), result.fingerprint, std::to_string(result.messages.size())};
  message.insert(message.end(), result.messages.begin(), result.messages.end());
  message.insert(message.end(), result.warnings.begin(), result.warnings.end());
  return message;
}

std::optional<DrawingReply> replyFrom(const WorkerMessage& message) {
  constexpr std::size_t kFixed = 6;
  if (!isKind(message, kReply, kFixed)) return std::nullopt;
  const std::optional<std::size_t> index = numberIn<std::size_t>(message[1]);
  const std::optional<std::size_t> messages = numberIn<std::size_t>(message[5]);
  // The message count must fit in the fields after the six fixed ones. For example, 9 fields with
  // a count of 2 give fields 6–7 as messages and field 8 as a warning.
  if (!index || !messages || *messages > message.size() - kFixed) return std::nullopt;
  if (message[2] != kProduced && message[2] != kSkipped && message[2] != kNotWritten) return std::nullopt;
  DrawingReply reply;
  reply.index = *index;
  // The skip text is kept for both not-written and skipped results.
  if (message[2] != kProduced) reply.result.skipped = message[3];
  reply.result.notWritten = message[2] == kNotWritten;
  reply.result.fingerprint = message[4];
  const auto warnings = message.begin() + static_cast<std::ptrdiff_t>(kFixed + *messages);
  reply.result.messages.assign(message.begin() + kFixed, warnings);
  reply.result.warnings.assign(warnings, message.end());
  return reply;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A write interrupted by a signal is retried. Any other failure ends the loop with false.
      if (errno == EINTR) continue;
      return false;
    }
    // A partial write only drops what was written, and the rest is sent again.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace korvath::batch
