/*
 * Builds the usage text once, at the first call, and hands out the same array from then on.
 * Full-width rows are written out as they stand, while the flag rows are joined from two halves
 * and a divider.
 */
#include "merger/screen/usage.h"

namespace merger {
namespace {

const char kVerticalLine = '\xB3';
// A string constructed at start-up, so usage_lines must not be called from another file's static
// initialiser, which could run before this one.
const std::string kRule(72, '\xC4');

struct TwoColumns {
  // Padded with blanks, which puts the divider at index 32 of the joined row.
  const char* left;  // 32 characters
  const char* right;
};

constexpr TwoColumns kFlagLines[] = {
    {"/A autoname files   {confirm}   ",
     " create message file name from: {/NL}"},
    {"/S save EASYPLEX    {ask}       ",
     " /NF or /NL       first or last name"},
    {"/D delete EASYPLEX  {ask}       ",
     " /NFLI            first + last initial"},
    {"/B disable beep     {beep}      ",
     " /NFIL or /NFMIL  first initial(s) + last"},
    {"/K function keys    {Alt-keys}  ",
     " /NLFI or /NLFMI  last + first initial(s)"},
    {"/M stop every msg   {stop once} ",
     " /NF.L or /NF.LI  first.last (initial)"},
    {"/X expert mode      {non-expert}",
     " /NL.F or /NL.FI  last.first (initial)"},
    {"/#=n max # files    {10, min 4} ",
     "    or /NL.FMI    last.first initials"},
};

std::array<std::string, kUsageLineCount> build_lines() {
  std::array<std::string, kUsageLineCount> lines = {
      "PIGEON is a TAPCIS add-on program which merges messages from "
      "EASYPLEX.MSG",
      "and EASYPLEX.SAV into separate message files organized by user name and "
      "PPN.",
      "",
      "                Options (defaults in {}, / is optional)",
      kRule,
      "/TAPPATH=path   TAPCIS path (to read PARAMS.CIS)   {current directory}",
      "/MPATH=path     PIGEON message file path           {current directory}",
      "/MEXT=ext       PIGEON message file extension      {.M}",
      "/MERGE[=name]   merge all messages into one file   {EASYPLEX.M}",
      "/C[=a,b,c,d,e]  no args: run w/o color; else set   {81,23,113,49,19}",
      "                colors (a=title, b=files, c=msgs, d=prompt, e=edit)",
      kRule,
  };
  // The twelve rows above take indexes 0 to 11 and the eight flag rows 12 to 19. An added row
  // needs a larger kUsageLineCount, because this index is not checked.
  int row = 12;
  for (const TwoColumns& line : kFlagLines) {
    lines[row++] = std::string(line.left) + kVerticalLine + line.right;
  }
  return lines;
}

}  // namespace

const std::array<std::string, kUsageLineCount>& usage_lines() {
  static const std::array<std::string, kUsageLineCount> lines = build_lines();
  return lines;
}

}  // namespace merger
