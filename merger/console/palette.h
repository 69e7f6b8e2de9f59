// pigeon's five colour roles and their two sets, colour and monochrome.
#pragma once

#include <array>
#include <cstdint>

namespace merger {

enum class Role { kTitle, kFiles, kMsgs, kPrompt, kEdit };

// Attributes in Role order: title, files, msgs, prompt, edit.
using Colours = std::array<uint8_t, 5>;

constexpr Colours kDefaultColours{0x51, 0x17, 0x71, 0x31, 0x13};
constexpr Colours kMonoColours{0x07, 0x07, 0x07, 0x07, 0x70};

// The RTFM panel's fixed attribute: yellow on blue.
constexpr uint8_t kRtfmAttr = 0x1E;

}  // namespace merger
