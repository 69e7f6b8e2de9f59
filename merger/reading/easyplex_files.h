// The names of the EasyPlex files in the EasyPlex directory: the mail
// received and sent, and the remainders a quit run leaves of each.
#pragma once

namespace merger {

inline constexpr char kMsgFile[] = "EASYPLEX.MSG";
inline constexpr char kSavFile[] = "EASYPLEX.SAV";
inline constexpr char kMsgRemainder[] = "EASYMSG.PGN";
inline constexpr char kSavRemainder[] = "EASYSAV.PGN";

}  // namespace merger
