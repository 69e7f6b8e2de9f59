/*
 * Answers the command-line questions that are the same for every program and refuses options it
 * does not know. The arguments are walked in order until one of them settles the matter; if none
 * does, the caller gets no status and goes on to run the program. The help text joins the
 * program's own lists with the shared ones kept here.
 */
#include "platform/program_info.h"

#include <algorithm>

namespace platform {
namespace {

const char kCopyright[] =
    "Copyright (C) 2027 the gleaner and pigeon developers\n"
    "License MIT: free to use, copy, change and share; there is NO WARRANTY.\n";

const std::vector<HelpEntry> kInfoOptions = {
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

const std::vector<HelpEntry> kCommonStatuses = {
    {"2", "an unknown option, or a terminal that cannot be used"},
    {"128+N", "ended by signal N: SIGHUP 129, SIGINT 130, SIGTERM 143"},
};

// Prints the parts one after another under a single heading. width must be no less than the
// longest term, as the padding is an unsigned difference that would wrap round.
void write_list(std::ostream& out, const char* heading, size_t width,
                const std::vector<std::vector<HelpEntry>>& parts) {
  out << '\n' << heading << '\n';
  for (const auto& part : parts) {
    for (const HelpEntry& e : part) {
      out << "  " << e.term << std::string(width - e.term.size(), ' ') << "  "
          << e.meaning << '\n';
    }
  }
}

void write_help(std::ostream& out, const ProgramInfo& info) {
  // One column for the terms of all three lists, so the meanings line up.
  size_t width = 0;
  // Every list that may be printed has to be counted here. With "/X", "--version" and "TOOL_HOME"
  // the width is 9, so "/X" gets 7 spaces of padding before the fixed gap of two.
  for (const auto* list : {&info.options, &kInfoOptions, &info.environment,
                           &info.exit_statuses, &kCommonStatuses}) {
    for (const HelpEntry& e : *list) width = std::max(width, e.term.size());
  }
  out << "Usage: " << info.synopsis << '\n' << info.description;
  write_list(out, "Options:", width, {info.options, kInfoOptions});
  if (!info.environment.empty()) {
    write_list(out, "Environment:", width, {info.environment});
  }
  write_list(out, "Exit status:", width, {info.exit_statuses, kCommonStatuses});
  out << "\nThe manual page tells the rest: man " << info.name << '\n';
}

bool begins_with_dashes(const std::string& arg) {
  // compare() takes at most two characters, so "-" and "" are simply unequal, while a bare "--"
  // counts as an option.
  return arg.compare(0, 2, "--") == 0;
}

}  // namespace

std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramInfo& info,
                                       std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg == "--help") {
      write_help(out, info);
    } else if (arg == "--version") {
      out << info.name << ' ' << info.version << '\n' << kCopyright;
    } else if (begins_with_dashes(arg) || !info.takes_arguments) {
      err << info.name << ": unknown option '" << arg << "'; try '" << info.name
          << " --help'\n";
      err.flush();
      return kUsageStatus;
    } else {
      // Only an argument of the program's own moves on to the next one; both answers above fall
      // through to the flush and status 0.
      continue;
    }
    out.flush();
    return 0;
  }
  return std::nullopt;
}

}  // namespace platform
