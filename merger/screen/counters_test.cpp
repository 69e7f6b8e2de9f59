#include "merger/screen/counters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "merger/console/console.h"
#include "merger/console/console_test_rig.h"
#include "merger/run/merge_steps.h"
#include "testing/scenario.h"

namespace merger {
namespace {

constexpr int kCountersScreenRow = 22;

// A run on a scenario host, as much of one as the counters line needs.
struct CountersScreen {
  CountersScreen() { run.ensure_console(); }
  Console& console() { return *run.screen.console; }

  test_support::Scenario scenario;
  Run run{scenario.host()};
};

// The counters line drawn whole: written, then the rest of its row cleared.
void draw_whole_line(Run& run) {
  Console& c = *run.screen.console;
  c.select(Region::kWork);
  c.set_attr(c.colour(Role::kFiles));
  c.move_to(1, 18);
  c.write(counters_line(run.counters));
  c.clear_to_eol();
}

// The display, the console and what the terminal was shown, alike.
void expect_alike(CountersScreen& a, CountersScreen& b) {
  EXPECT_EQ(display_difference(a.scenario.screen().display(),
                               b.scenario.screen().display()),
            "");
  EXPECT_EQ(console_difference(a.console(), b.console()), "");
  EXPECT_EQ(a.scenario.terminal().shows(), b.scenario.terminal().shows());
  EXPECT_EQ(display_difference(a.scenario.terminal().shown(),
                               b.scenario.terminal().shown()),
            "");
}

void set_counts(Counters& n, int written, int ppns, int files, int killed,
                int killed_ppns) {
  n.written_count = static_cast<int16_t>(written);
  n.ppn_count = static_cast<int16_t>(ppns);
  n.file_count = static_cast<int16_t>(files);
  n.killed_count = static_cast<int16_t>(killed);
  n.killed_ppn_count = static_cast<int16_t>(killed_ppns);
}

// After every message the line is drawn again; drawn over itself, with only
// the numbers that changed written, it shows what drawing it whole shows,
// through counts that change their endings (0, 1, 2), their last digit
// only or more of them, their width within the field and past it, and the
// time between drawings, so that the terminal is shown some of them.
TEST(CountersLine, DrawnOverItselfShowsWhatDrawingItWholeShows) {
  const struct {
    int written, ppns, files, killed, killed_ppns;
    int ms;  // since the last drawing
  } steps[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 1, 0, 0, 10},
      {2, 1, 1, 0, 0, 10},
      {3, 2, 2, 1, 1, 60},
      {3, 2, 2, 1, 1, 0},
      {9, 2, 2, 2, 1, 10},
      {10, 2, 2, 2, 2, 10},
      {11, 3, 2, 2, 2, 10},
      {19, 9, 9, 9, 9, 49},
      {20, 10, 10, 10, 10, 1},
      {99, 99, 99, 99, 99, 10},
      {100, 100, 100, 100, 100, 10},
      {101, 101, 101, 101, 101, 60},
      {999, 999, 999, 999, 999, 10},
      {1000, 1000, 999, 999, 999, 10},
      {1001, 1001, 1000, 999, 999, 10},
      {1002, 1002, 1001, 1000, 1000, 10},
      {9999, 1003, 1001, 1000, 1000, 10},
      {10000, 1003, 1001, 1000, 1000, 60},
      {10001, 1003, 1001, 1000, 1000, 10},
      {32767, 1003, 1001, 1000, 1000, 10},
      {-32768, 1003, 1001, 1000, 1000, 10},
      {-32767, 1, 1, 1, 1, 10},
      {5, 4, 3, 2, 1, 10},
      {6, 4, 3, 2, 1, 10},
  };
  CountersScreen shown, whole;
  for (const auto& step : steps) {
    SCOPED_TRACE("written " + std::to_string(step.written) + ", PPNs " +
                 std::to_string(step.ppns));
    for (CountersScreen* s : {&shown, &whole}) {
      set_counts(s->run.counters, step.written, step.ppns, step.files,
                 step.killed, step.killed_ppns);
      s->scenario.clock().advance_ms(static_cast<uint64_t>(step.ms));
    }
    show_counters(shown.run);
    draw_whole_line(whole.run);
    expect_alike(shown, whole);
    EXPECT_NE(shown.console().row_note(kCountersScreenRow), nullptr)
        << "the next drawing may draw over this one";
  }
}

// Whatever else writes on the counters row in between, the next drawing
// writes the line whole, as if it had never been there.
TEST(CountersLine, DrawnWholeAgainOverWhatElseWroteOnItsRow) {
  const struct {
    const char* what;
    std::function<void(Console&)> write_over;
  } cases[] = {
      {"a message panel shown and taken away again",
       [](Console& c) {
         c.message_show("Over the counters\r\n");
         c.message_hide();
       }},
      {"the work area cleared",
       [](Console& c) {
         c.select(Region::kWork);
         c.clear();
       }},
      {"a question written on the row",
       [](Console& c) {
         c.select(Region::kWork);
         c.move_to(30, 18);
         c.write("Delete them? ");
       }},
      {"a character of the line in another attribute",
       [](Console& c) {
         c.select(Region::kWork);
         c.set_attr(0x70);
         c.move_to(3, 18);
         c.write("W");
       }},
      {"the screen scrolled a row",
       [](Console& c) {
         c.select(Region::kScreen);
         c.move_to(80, 25);
         c.new_line();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CountersScreen shown, whole;
    for (CountersScreen* s : {&shown, &whole}) {
      set_counts(s->run.counters, 5, 2, 2, 0, 0);
    }
    show_counters(shown.run);
    draw_whole_line(whole.run);
    for (CountersScreen* s : {&shown, &whole}) {
      c.write_over(s->console());
      set_counts(s->run.counters, 6, 2, 2, 0, 0);
    }
    show_counters(shown.run);
    draw_whole_line(whole.run);
    expect_alike(shown, whole);
  }
}

}  // namespace
}  // namespace merger
