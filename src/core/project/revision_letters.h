#pragma once
// Drawing revisions as drawing offices letter them: A for the first issue,
// then B ... Z, AA, AB ... AZ, BA ... ZZ, AAA and so on without end.
#include <string>
#include <string_view>

namespace korvath {

inline constexpr std::string_view kFirstRevision = "A";

// One or more capital letters A-Z.
bool isRevision(std::string_view text) noexcept;

// The revision after a valid one.
std::string nextRevision(std::string_view revision);

}  // namespace korvath
