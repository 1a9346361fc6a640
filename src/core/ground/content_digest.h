#pragma once
// SHA-256 of bytes fed in pieces: the fingerprint of a drawing's content,
// which decides whether a drawing is issued again. A cryptographic digest,
// so that no edit of a drawing can pass for no edit.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvath {

class ContentDigest {
 public:
  ContentDigest() noexcept;
  void add(std::string_view bytes) noexcept;
  // The digest of everything added, as 64 lower-case hexadecimal digits.
  // The digest is finished by this call: nothing more may be added after it.
  std::string hex();

 private:
  void compressBlock(const std::uint8_t* block) noexcept;

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes added
};

// The digest of one piece of bytes.
std::string contentDigestHex(std::string_view bytes);

}  // namespace korvath
