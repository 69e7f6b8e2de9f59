/*
 * Plays scripted input back to a program under test and keeps the picture it last showed. Input
 * marked ahead passes from script_ through buffer_, which is what key_waiting() tests; other input
 * stays in script_ until read_input() finds buffer_ empty and takes it directly. read_key() is
 * built on read_input(), and both end in KeyScriptExhausted once nothing can be delivered. While
 * mouse_on_ is false, mouse events are discarded as their turn comes, so report_mouse() has to be
 * called before an event is reached.
 */
#include "platform/terminal/headless_terminal.h"

#include "platform/pc/cp437.h"

namespace term {
namespace {

std::string trim_right(std::string s) {
  size_t end = s.find_last_not_of(' ');
  // A row of blanks has no last non-blank, so it is cut from 0 and becomes empty; screen_text()
  // relies on that to drop such rows at the bottom.
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

}  // namespace

KeyScriptExhausted::KeyScriptExhausted(const std::string& screen_text)
    : std::runtime_error(
          "the program waited for a key after the key script ran out; "
          "the screen:\n" +
          screen_text),
      screen_text_(screen_text) {}

HeadlessTerminal::HeadlessTerminal(pc::Adapter adapter)
    : adapter_(adapter), shown_(adapter) {}

void HeadlessTerminal::script(const std::vector<pc::KeyEvent>& keys) {
  for (const pc::KeyEvent& k : keys) script_.push_back(Press{k, false});
}

void HeadlessTerminal::type_ahead(const std::vector<pc::KeyEvent>& keys) {
  for (const pc::KeyEvent& k : keys) script_.push_back(Press{k, true});
}

void HeadlessTerminal::script_mouse(const pc::MouseEvent& mouse) {
  script_.push_back(Press{mouse, false});
}

void HeadlessTerminal::type_ahead_mouse(const pc::MouseEvent& mouse) {
  script_.push_back(Press{mouse, true});
}

size_t HeadlessTerminal::keys_left() const {
  return script_.size() + buffer_.size();
}

std::string HeadlessTerminal::screen_text() const {
  std::vector<std::string> rows;
  for (int r = 0; r < pc::kRows; ++r) rows.push_back(row(r));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const std::string& r : rows) text += pc::cp437_text_to_utf8(r) + "\n";
  return text;
}

std::string HeadlessTerminal::row(int r) const {
  return trim_right(shown_.row_text(r));
}

void HeadlessTerminal::start() {
  if (started_) return;
  started_ = true;
  ++starts_;
}

void HeadlessTerminal::stop(pc::EndPicture picture) {
  // Without a matching start() the call changes nothing, so last_end_ and the picture stay as the
  // last real stop left them.
  if (!started_) return;
  started_ = false;
  last_end_ = picture;
  if (picture == pc::EndPicture::kClear) shown_.fill(pc::Cell{});
}

void HeadlessTerminal::show(const pc::Display& display) {
  shown_ = display;
  ++shows_;
}

void HeadlessTerminal::take_typed_ahead() {
  // Stops at the first entry not marked ahead: keys typed ahead behind an unread scripted key stay
  // hidden until that key is read.
  while (!script_.empty() && script_.front().ahead) {
    buffer_.push_back(script_.front().input);
    script_.pop_front();
  }
  // Only mouse events at the front go. One behind a key stays, and is judged by the mouse state
  // when it reaches the front.
  while (!mouse_on_ && !buffer_.empty() &&
         std::holds_alternative<pc::MouseEvent>(buffer_.front())) {
    buffer_.pop_front();
  }
}

bool HeadlessTerminal::key_waiting() {
  take_typed_ahead();
  return !buffer_.empty();
}

pc::Input HeadlessTerminal::read_input() {
  for (;;) {
    take_typed_ahead();
    if (!buffer_.empty()) {
      pc::Input in = buffer_.front();
      buffer_.pop_front();
      return in;
    }
    if (script_.empty()) throw KeyScriptExhausted(screen_text());
    pc::Input in = script_.front().input;
    script_.pop_front();
    // A mouse event dropped here may uncover typed-ahead input, so the loop starts again with
    // take_typed_ahead().
    if (mouse_on_ || std::holds_alternative<pc::KeyEvent>(in)) return in;
  }
}

pc::KeyEvent HeadlessTerminal::read_key() {
  for (;;) {
    pc::Input in = read_input();
    if (const pc::KeyEvent* key = std::get_if<pc::KeyEvent>(&in)) return *key;
  }
}

bool HeadlessTerminal::report_mouse(bool on) {
  if (on) ++mouse_requests_;
  // has_mouse_ is consulted only at this moment; a later set_has_mouse() does not change mouse_on_
  // until the next request.
  mouse_on_ = on && has_mouse_;
  return mouse_on_;
}

void HeadlessTerminal::beep(int, int) { ++beeps_; }

}  // namespace term
