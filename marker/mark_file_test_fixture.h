// A forum set up for the tests of the file readers and writers: a gleaner
// on a scenario host with its catalogue built, the data directory as the
// current directory, and the forum TEST's file names.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marker/state/catalogue.h"
#include "marker/state/gleaner_state.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {

// A fresh host and gleaner for one case of a table.
struct ForumCase {
  ForumCase() {
    build_catalogue(g);
    g.settings.prefs_path = "GLEANER.GLN";
    g.forum.name = "TEST";
    g.forum.qsn_path = "TEST.QSN";
    g.forum.msg_path = "TEST.MSG";
    g.forum.history_path = "TEST.GLN";
    g.forum.mark_path = "TEST.MRK";
  }

  // A thread of the forum: its side-store entry (section and subject), its
  // mark, message numbers and count; appended to threads.
  ThreadRecord& add_thread(const std::string& entry, char mark,
                           const std::string& numbers, uint16_t count = 1) {
    ThreadRecord thread;
    thread.mark = mark;
    thread.count = count;
    thread.subject = g.store.store(entry).value();
    thread.numbers = numbers;
    g.forum.threads.push_back(thread);
    g.forum.thread_count = static_cast<int>(g.forum.threads.size());
    return g.forum.threads.back();
  }

  // Writes the lines to the data directory, each ended by CR LF.
  void write_lines(const std::string& name,
                   const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    s.dir().write_file(name, bytes);
  }

  // The lines of a file of the data directory, split at CR LF; a file that
  // does not end in CR LF gets a last line "<no line end>".
  std::vector<std::string> lines_of(const std::string& name) {
    std::string bytes = s.dir().read_file(name);
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    if (at < bytes.size()) lines.push_back("<no line end>");
    return lines;
  }

  test_support::Scenario s;
  Gleaner g{s.host()};
};

class ForumFilesTest : public ::testing::Test, public ForumCase {};

using test_support::exit_status;

}  // namespace marker
