#include "platform/terminal/headless_terminal.h"

#include "platform/pc/cp437.h"

namespace term {
namespace {

std::string trim_right(std::string s) {
  size_t end = s.find_last_not_of(' ');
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
  while (!script_.empty() && script_.front().ahead) {
    buffer_.push_back(script_.front().key);
    script_.pop_front();
  }
}

bool HeadlessTerminal::key_waiting() {
  take_typed_ahead();
  return !buffer_.empty();
}

pc::KeyEvent HeadlessTerminal::read_key() {
  take_typed_ahead();
  if (!buffer_.empty()) {
    pc::KeyEvent k = buffer_.front();
    buffer_.pop_front();
    return k;
  }
  if (script_.empty()) throw KeyScriptExhausted(screen_text());
  pc::KeyEvent k = script_.front().key;
  script_.pop_front();
  return k;
}

void HeadlessTerminal::beep(int, int) { ++beeps_; }

}  // namespace term
