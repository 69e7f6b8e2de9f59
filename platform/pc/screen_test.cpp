/*
 * Runs a Screen against a terminal that only records and a clock moved by hand, so the timing of
 * pictures can be checked to the millisecond without real waiting. The tests follow drawn() with
 * its rate limit, the calls that wait, and stop(). A picture is recorded as the text of row 0,
 * which is why the tests draw at column 0 and look at index 0.
 */
#include "platform/pc/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// Records what the screen asks of its terminal.
class RecordingTerminal : public Terminal {
 public:
  void start() override { started_ = true; }
  void stop(EndPicture picture) override {
    started_ = false;
    stops.push_back(picture);
  }
  bool started() const override { return started_; }
  Adapter adapter() override { return Adapter::kMono; }
  void show(const Display& display) override {
    shown.push_back(display.row_text(0));
  }
  // True even before the start, so a false from Screen::key_waiting() can come only from Screen's
  // own check of started().
  bool key_waiting() override { return true; }
  KeyEvent read_key() override { return char_key('q'); }
  void beep(int, int) override {}

  std::vector<std::string> shown;
  std::vector<EndPicture> stops;

 private:
  bool started_ = false;
};

TEST(Screen, LongRunsShowAtMostEveryTwentiethOfASecond) {
  RecordingTerminal t;
  dos::ManualClock clock;
  Screen s(t, clock);
  EXPECT_EQ(s.adapter(), Adapter::kMono);
  s.display().set_char(0, 0, '1');
  s.drawn();  // the first picture shows at once
  ASSERT_EQ(t.shown.size(), 1u);
  s.display().set_char(0, 0, '2');
  // One short of the 50 ms interval; the further millisecond below makes exactly 50, which is
  // enough because drawn() compares with >=.
  clock.advance_ms(49);
  s.drawn();
  EXPECT_EQ(t.shown.size(), 1u) << "too soon";
  clock.advance_ms(1);
  s.drawn();
  ASSERT_EQ(t.shown.size(), 2u);
  EXPECT_EQ(t.shown.back()[0], '2');
  // Far beyond the interval, so only the unchanged version can hold the picture back.
  clock.advance_ms(500);
  s.drawn();
  EXPECT_EQ(t.shown.size(), 2u) << "nothing changed";
}

TEST(Screen, WaitsShowThePictureFirst) {
  RecordingTerminal t;
  dos::ManualClock clock;
  Screen s(t, clock);
  EXPECT_FALSE(s.key_waiting()) << "no keys before the terminal started";
  s.display().set_char(0, 0, 'k');
  EXPECT_EQ(s.read_key(), char_key('q'));
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.shown[0][0], 'k');
  s.display().set_char(0, 0, 's');
  s.sleep_ms(200);
  EXPECT_EQ(t.shown.back()[0], 's');
  EXPECT_EQ(clock.milliseconds(), 200u);
}

TEST(Screen, StopKeepsTheCurrentDisplayAndHappensOnce) {
  RecordingTerminal t;
  dos::ManualClock clock;
  Screen s(t, clock);
  // Starts the terminal; without this stop() would return at once and record nothing.
  s.present();
  s.display().set_char(0, 0, 'e');
  s.stop(EndPicture::kKeep);
  s.stop(EndPicture::kClear);  // already given back
  ASSERT_EQ(t.stops.size(), 1u);
  EXPECT_EQ(t.stops[0], EndPicture::kKeep);
  EXPECT_EQ(t.shown.back()[0], 'e');
  EXPECT_EQ(s.end_picture(), EndPicture::kKeep);
  s.set_end_picture(EndPicture::kClear);
  EXPECT_EQ(s.end_picture(), EndPicture::kClear);
}

}  // namespace
}  // namespace pc
