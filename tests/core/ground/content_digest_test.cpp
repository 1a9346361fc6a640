// The content digest is SHA-256: the standard's own test vectors, fed whole
// and in pieces that cross the 64-byte blocks in every way that matters.
#include "ground/content_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace korvath {
namespace {

const std::string k448Bits = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string k896Bits =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

TEST(ContentDigest, GivesTheStandardVectors) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {k448Bits, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {k896Bits, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    EXPECT_EQ(contentDigestHex(c.bytes), c.digest);
  }
}

TEST(ContentDigest, PiecesGiveTheDigestOfTheWhole) {
  // 55, 56 and 64 bytes are where the padding needs one block or two.
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('!' + i % 90);
  for (std::size_t size : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 300u}) {
    const std::string whole = bytes.substr(0, size);
    for (std::size_t piece : {1u, 7u, 63u, 64u, 65u}) {
      SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
      ContentDigest digest;
      for (std::size_t at = 0; at < whole.size(); at += piece) digest.add(std::string_view(whole).substr(at, piece));
      EXPECT_EQ(digest.hex(), contentDigestHex(whole));
    }
  }
  EXPECT_NE(contentDigestHex("00041"), contentDigestHex("00042"));
}

}  // namespace
}  // namespace korvath
