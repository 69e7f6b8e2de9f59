// Turns what a terminal sends into PC key events: bytes (control
// characters, ESC prefixes, UTF-8, 8-bit meta) and the function keys that
// the terminal library already recognised, given by their names.
#pragma once

#include <optional>
#include <string>

#include "platform/pc/key_event.h"

namespace term {

// One item read from the terminal: a byte, or a function key by the
// terminal library's name for it ("KEY_LEFT", "kLFT5", "KEY_F(13)").
struct TerminalInput {
  int byte = -1;     // 0-255, or -1 for a named key
  std::string name;  // set when byte is -1

  static TerminalInput of_byte(int b) { return TerminalInput{b, ""}; }
  static TerminalInput of_name(std::string n) {
    return TerminalInput{-1, std::move(n)};
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The next item if one arrives within wait_ms (0: only one already
  // there; negative: wait as long as it takes).
  virtual std::optional<TerminalInput> next(int wait_ms) = 0;
};

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8 (characters arrive as their CP437
  // bytes); otherwise a byte 0x80 + letter is Alt with that letter (8-bit
  // meta) and other bytes from 0x80 on are Latin-1.
  KeyDecoder(InputSource& source, bool utf8) : source_(source), utf8_(utf8) {}
  void set_utf8(bool utf8) { utf8_ = utf8; }

  // Reads one key press, waiting up to wait_ms for its first item. Nothing
  // when nothing came, or when what came is no PC key (it is consumed).
  std::optional<pc::KeyEvent> read(int wait_ms);

  // The terminal's own form of the last key read, for the key viewer:
  // names and bytes in arrival order ("KEY_LEFT", "ESC k", "^H", "0xE1").
  const std::string& last_raw() const { return last_raw_; }

  // The PC key for a function key named by the terminal library.
  static std::optional<pc::KeyEvent> from_name(const std::string& name);
  // The PC key for one byte on its own (no ESC prefix, no UTF-8).
  static std::optional<pc::KeyEvent> from_byte(int byte);

 private:
  // The next item (a pushed-back one first), noted in last_raw_.
  std::optional<TerminalInput> take(int wait_ms);
  // Gives back an item that belongs to the next key.
  void push_back(const TerminalInput& in);
  std::optional<pc::KeyEvent> decode(const TerminalInput& first);
  std::optional<pc::KeyEvent> after_escape();
  std::optional<pc::KeyEvent> after_escape_o();
  std::optional<pc::KeyEvent> control_sequence();
  std::optional<pc::KeyEvent> high_byte(int byte);

  InputSource& source_;
  bool utf8_;
  std::optional<TerminalInput> pushed_back_;
  std::string last_raw_;
};

}  // namespace term
