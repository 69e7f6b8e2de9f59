// pigeon's banner: the program's name and version and three notices.
#pragma once

#include <array>
#include <string>

namespace merger {

// The version the banner shows.
inline constexpr char kVersion[] = "1.2";

// The three text lines of the banner, without line ends; the title window
// shows them indented by two blanks.
extern const std::array<const char*, 3> kBannerLines;

// The banner as the console shows it: the three lines and an empty one,
// each ended by CR LF.
std::string banner_text();

}  // namespace merger
