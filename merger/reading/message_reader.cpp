#include "merger/reading/message_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "merger/console/file_routines.h"
#include "merger/reading/text_match.h"

namespace merger {

namespace {

bool ends_line(std::string_view piece) {
  return !piece.empty() && piece.back() == '\n';
}

bool is_message_start(std::string_view piece) {
  return piece.size() >= 2 && piece[0] == '#' && piece[1] == ':';
}

// A line from which the rest of the message is not kept.
bool starts_dropped_tail(std::string_view piece) {
  if (!piece.empty() && static_cast<unsigned char>(piece[0]) == 0xFF)
    return true;
  // Most lines that begin with a blank have no second one; only a blank
  // matches a blank, whatever the case.
  return piece.size() >= 2 && piece[1] == ' ' &&
         starts_with_nocase(piece, "  Action!");
}

// The text of a message whose file ended: a last line cut off by the end of
// the file loses its end-of-file marks and gets its line end. Returns the
// number of line end bytes added.
size_t finish_last_line(std::string* text) {
  // Every line before the last ends with LF.
  size_t line_start = text->rfind('\n') + 1;
  if (line_start == text->size()) return 0;
  while (text->size() > line_start && text->back() == kEofMark)
    text->pop_back();
  if (text->size() == line_start) return 0;
  const char* end = text->back() == '\r' ? "\n" : "\r\n";
  text->append(end);
  return std::strlen(end);
}

// Whether the line at `line` can start a message or its dropped tail; any
// other line goes the way of the line before it. The line holds at least
// its first byte and an LF, so a second byte is there to look at when the
// first is not the LF.
bool may_change_fate(const char* line) {
  auto first = static_cast<unsigned char>(line[0]);
  if (first > '#' && first != 0xFF) return false;  // most lines
  switch (first) {
    case '#':
      return line[1] == ':';
    case ' ':
      return line[1] == ' ';
    case 0xFF:
      return true;
    default:
      return false;
  }
}

// The LFs among 64 bytes, as bits (bit i for byte i).
uint64_t lf_bits(const char* bytes) {
  uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  for (unsigned i = 0; i < 4; ++i) {
    __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    bits |= uint64_t{static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)))}
            << 16 * i;
  }
#else
  for (unsigned i = 0; i < 64; ++i) bits |= uint64_t{bytes[i] == '\n'} << i;
#endif
  return bits;
}

// The LFs of the 64 bytes at block, or of the `left` there when fewer.
uint64_t block_lf_bits(const char* block, size_t left) {
  if (left >= 64) return lf_bits(block);
  char last[64] = {};
  std::memcpy(last, block, left);
  return lf_bits(last) & ((uint64_t{1} << left) - 1);
}

// Calls on_lf with each LF of bytes in order, as long as it returns true.
// The lines of a message are short, so the bytes are looked at 64 at a
// time rather than searched afresh for each line.
template <typename OnLf>
void for_each_lf(std::string_view bytes, OnLf on_lf) {
  const char* block = bytes.data();
  size_t left = bytes.size();
  for (;;) {
    for (uint64_t bits = block_lf_bits(block, left); bits != 0;
         bits &= bits - 1) {
      if (!on_lf(block + __builtin_ctzll(bits))) return;
    }
    if (left <= 64) return;
    block += 64;
    left -= 64;
  }
}

// What becomes of a line, or of a piece of one.
enum class Fate { kSkipped, kKept, kDropped, kNextMessage };

// One call of read_message. Whole lines that the stream's buffer holds are
// scanned in place, and each run of them goes into the hash and the text
// at once; a line that runs past the buffer's end is read a piece at a
// time, which may refill the buffer. Either way the pieces are those of
// kLineMax bytes at most that the line reader would give, the file sees
// the same reads, and only a line's first piece is looked at: its first
// bytes are the line's.
class MessageRead {
 public:
  MessageRead(Stream& stream, Slot& slot) : stream_(stream), slot_(slot) {}

  bool read() {
    std::string& text = slot_.text;
    text.clear();
    slot_.added_line_end = 0;
    // The lookahead was counted when it was read.
    if (!slot_.lookahead.empty()) {
      if (take_piece(slot_.lookahead) == Fate::kKept)
        text.append(slot_.lookahead);
      slot_.lookahead.clear();
    }
    for (;;) {
      if (take_buffered_lines()) return true;
      switch (take_piece_past_buffer()) {
        case Past::kMessageEnd:
          return true;
        case Past::kFileEnd:
          if (started_ && keep_) slot_.added_line_end = finish_last_line(&text);
          end_message();
          return started_;
        case Past::kMore:
          break;
      }
    }
  }

 private:
  enum class Past { kMore, kMessageEnd, kFileEnd };

  // Takes the first piece of what the buffer holds no whole line of: the
  // line reader puts it together in the lookahead's room, which is free
  // until the message ends. Out of line, as it comes once a buffer: the
  // scan of the buffer is what wants the registers.
  [[gnu::noinline]] Past take_piece_past_buffer() {
    std::string& piece = slot_.lookahead;
    if (!stream_.read_line(&piece, kLineMax + 1)) return Past::kFileEnd;
    Fate fate = take_piece(piece);
    if (fate == Fate::kNextMessage) {
      end_message();
      count(piece.data(), piece.size());
      return Past::kMessageEnd;
    }
    count(piece.data(), piece.size());
    if (fate == Fate::kKept) slot_.text.append(piece);
    piece.clear();
    return Past::kMore;
  }

  // The fate of a line, told by its first bytes.
  Fate start_line(std::string_view line) {
    if (is_message_start(line)) {
      if (started_) return Fate::kNextMessage;
      started_ = true;  // keep_ holds until a message's first line
      return Fate::kKept;
    }
    if (!started_) return Fate::kSkipped;  // nothing stands before it
    if (starts_dropped_tail(line)) keep_ = false;
    return keep_ ? Fate::kKept : Fate::kDropped;
  }

  // The fate of the rest of a line whose start was taken.
  Fate rest_of_line() const {
    if (!started_) return Fate::kSkipped;
    return keep_ ? Fate::kKept : Fate::kDropped;
  }

  Fate take_piece(std::string_view piece) {
    bool starts_line = at_line_start_;
    at_line_start_ = ends_line(piece);
    return starts_line ? start_line(piece) : rest_of_line();
  }

  // Takes the whole lines that the buffer holds, up to the start of the next
  // message, and the rest of a line begun before them. True when the next
  // message starts there; its first piece is then the lookahead.
  bool take_buffered_lines() {
    std::string_view window = stream_.buffered();
    if (window.empty()) return false;
    const char* const begin = window.data();
    const char* p = begin;  // the start of the first line not yet taken
    if (!at_line_start_) {
      const void* lf = std::memchr(begin, '\n', window.size());
      if (lf == nullptr) return false;
      p = static_cast<const char*>(lf) + 1;
      at_line_start_ = true;
    }
    // The kept lines follow each other: they begin with the message's first
    // line or before the buffer and stop at its dropped tail or its end.
    const char* kept_from = started_ && keep_ ? begin : nullptr;
    const char* kept_end = nullptr;
    const char* next_message = nullptr;  // the end of its "#:" line
    for_each_lf(std::string_view(p, static_cast<size_t>(window.end() - p)),
                [&](const char* lf) {
                  if (__builtin_expect(may_change_fate(p), 0)) {
                    std::string_view line(p, static_cast<size_t>(lf + 1 - p));
                    Fate fate = start_line(line);
                    if (fate == Fate::kNextMessage) {
                      next_message = lf + 1;
                      return false;
                    }
                    if (fate == Fate::kKept && kept_from == nullptr)
                      kept_from = p;
                    if (fate == Fate::kDropped && kept_from != nullptr &&
                        kept_end == nullptr)
                      kept_end = p;
                  }
                  p = lf + 1;
                  return true;
                });
    if (kept_from != nullptr) {
      if (kept_end == nullptr) kept_end = p;
      slot_.text.append(kept_from, static_cast<size_t>(kept_end - kept_from));
    }
    count(begin, static_cast<size_t>(p - begin));
    if (next_message != nullptr) {
      end_message();
      size_t piece = std::min(static_cast<size_t>(next_message - p), kLineMax);
      count(p, piece);
      slot_.lookahead.append(p, piece);  // it was emptied when taken
      p += piece;
    }
    stream_.take_buffered(static_cast<size_t>(p - begin));
    return next_message != nullptr;
  }

  // Bytes taken from the stream.
  void count(const char* bytes, size_t n) {
    slot_.read_offset += n;
    slot_.read_hash.add(bytes, n);
  }

  // The message ends at what was taken so far.
  void end_message() {
    slot_.end_offset = slot_.read_offset;
    slot_.end_hash = slot_.read_hash.value();
  }

  Stream& stream_;
  Slot& slot_;
  bool started_ = false;  // the message's "#:" line was taken
  bool keep_ = true;      // no line began its dropped tail
  bool at_line_start_ = true;
};

}  // namespace

bool read_message(Stream& stream, Slot& slot) {
  return MessageRead(stream, slot).read();
}

}  // namespace merger
