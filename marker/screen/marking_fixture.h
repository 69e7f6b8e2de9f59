// A forum's threads in memory and one marking screen on a headless
// terminal, for the tests of the marking screen and its dialogues.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "marker/screen/marking_loop.h"
#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {

using test_support::keys;

class MarkingFixture : public ::testing::Test {
 protected:
  MarkingFixture() {
    build_catalogue(g);
    g.settings.use_colour = true;
    g.forum.name = "IBMSYS";
  }

  // Adds a thread at the end of threads (the tests add them in key order).
  void add_thread(int section, const std::string& subject, char mark = '0',
                  uint16_t count = 1, const std::string& section_name = "") {
    char key[8];
    std::snprintf(key, sizeof key, "%2d", section);
    std::optional<SideHandle> handle = g.store.store(key + subject);
    ASSERT_TRUE(handle) << "side store full";
    ThreadRecord t;
    t.mark = mark;
    t.count = count;
    t.subject = *handle;
    t.numbers = std::to_string(1000 + g.forum.threads.size()) + "/";
    g.forum.threads.push_back(t);
    g.forum.thread_count = static_cast<int>(g.forum.threads.size());
    g.forum.section_names[key] = section_name.empty()
                                     ? "Section " + std::to_string(section)
                                     : section_name;
  }

  // n threads "Thread 1" ... "Thread n" of section 1.
  void add_threads(int n, char mark = '0') {
    for (int i = 1; i <= n; ++i)
      add_thread(1, "Thread " + std::to_string(i), mark);
  }

  // run_marking_screen on the threads tagged tag with the key script, which
  // must end the call.
  bool mark_group(const std::vector<pc::KeyEvent>& script, char tag = '0',
                  char initmark = 'R') {
    s.script(script);
    return run_marking_screen(g, tag, initmark,
                              "I don't know anything about these threads.");
  }

  // run_marking_screen with a script that runs out inside it: the screen then
  // shows what the user sees while the program waits for the next key.
  void mark_until_keys_run_out(const std::vector<pc::KeyEvent>& script,
                               char tag = '0', char initmark = 'R') {
    s.script(script);
    EXPECT_THROW(run_marking_screen(g, tag, initmark, "Heading"),
                 term::KeyScriptExhausted);
  }

  // run_marking_screen with a script that must end the program; its exit
  // status.
  int exit_status_of_marking(const std::vector<pc::KeyEvent>& script) {
    s.script(script);
    return s.run([&](platform::Host&) {
      run_marking_screen(g, '0', 'R', "Heading");
      ADD_FAILURE() << "the program did not end";
      return -2;
    });
  }

  // The screen shows the group positions first_shown..last_shown on rows
  // kFirstThreadRow..bottom_row and nothing below.
  void expect_list_shown() {
    const MarkScreen& m = g.mark;
    EXPECT_EQ(m.current, m.first_shown + m.current_row - kFirstThreadRow)
        << "current off its row";
    for (int row = kFirstThreadRow; row <= kLastThreadRow; ++row) {
      int k = m.first_shown + row - kFirstThreadRow;
      std::string want = row <= m.bottom_row ? thread_row_text(g, k) : "";
      while (!want.empty() && want.back() == ' ') want.pop_back();
      EXPECT_EQ(s.row(row), want) << "row " << row;
    }
  }

  char mark_of(int k) {
    return g.forum.threads[static_cast<size_t>(k - 1)].mark;
  }

  test_support::Scenario s;
  Gleaner g{s.host()};
};

}  // namespace marker
