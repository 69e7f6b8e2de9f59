// The files of generated forums, for tests and benchmarks: the .QSN text,
// and the keys and .MSG entries of its threads.
#pragma once

#include <string>

#include "marker/msg_reader.h"
#include "marker/terminal/text_case.h"

namespace marker {

// The subject of generated thread n: "Thread n", a topic word, then "-" up
// to length characters (at least 24, so that every subject is whole).
inline std::string generated_subject(int n, size_t length = 24) {
  static const char* const kTopics[] = {"modem",  "printer", "memory",
                                        "backup", "display", "keyboard"};
  std::string subject =
      "Thread " + std::to_string(n) + " " + kTopics[n % 6] + " ";
  subject.resize(length, '-');
  return subject;
}

// The section of generated thread n.
inline int generated_section(int n, int sections = 20) {
  return 1 + n % sections;
}

// threads distinct threads, one entry each: thread n (from 0) is message
// 1000 + n in its generated section, with n % 5 replies and its generated
// subject.
inline std::string generated_qsn(int threads, size_t subject_length = 24,
                                 int sections = 20) {
  std::string text;
  text.reserve(static_cast<size_t>(threads) * (subject_length + 40));
  for (int n = 0; n < threads; ++n) {
    const std::string section = std::to_string(generated_section(n, sections));
    text += std::to_string(1000 + n) + ": " +
            generated_subject(n, subject_length) + "  S " + section +
            " / Section " + section + "\r\n   " + std::to_string(n % 5) +
            " replies\r\n";
  }
  return text;
}

// The thread key of generated thread n, as history lines hold it.
inline std::string generated_key(int n) {
  return section_field(std::to_string(generated_section(n))) +
         to_lower(generated_subject(n));
}

// A .MSG entry of a message to the user in generated thread n (message
// 1000 + n): header, date line and subject line.
inline std::string generated_message_to_you(int n) {
  return "## " + std::to_string(1000 + n) + " S" +
         std::to_string(generated_section(n)) +
         "/Section\r\n    12-Jan-88  10:23:45\r\nSb: " + generated_subject(n) +
         "\r\n";
}

}  // namespace marker
