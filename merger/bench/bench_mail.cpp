/*
 * Builds made-up mail in which message number k fixes everything: its date, its correspondent and
 * which of the two files it goes to. The same arguments therefore give the same bytes each time.
 */
#include "merger/bench/bench_mail.h"

#include <cstdio>

namespace bench {

namespace {

// A last name whose first four letters are the correspondent's own, so that
// each new correspondent's search for an earlier file finds nothing.
std::string last_name(int i) {
  // Writes i in base 26, lowest digit first: 27 gives "Kbbason". Names differ for i below 17576.
  std::string name = "K";
  for (int k = 0; k < 3; ++k, i /= 26) name += static_cast<char>('a' + i % 26);
  return name + "son";
}

// One minute per message, so dates rise with k: 1500 gives " 02-Jan-92 01:00". Months have 28 days
// here, which keeps each date valid.
std::string date_of(int k) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr",
                                        "May", "Jun", "Jul", "Aug",
                                        "Sep", "Oct", "Nov", "Dec"};
  int minute = k % 60, hour = k / 60 % 24, day = k / 1440 % 28 + 1,
      month = k / 40320 % 12;
  char text[32];
  std::snprintf(text, sizeof text, " %02d-%s-92 %02d:%02d", day, kMonths[month],
                hour, minute);
  return text;
}

std::string message(int k, int correspondent) {
  std::string text = "#: " + std::to_string(10000 + k) + " S1/Mail\r\n" +
                     date_of(k) + "\r\nSb: Report " + std::to_string(k) +
                     "\r\nFm: Pat " + last_name(correspondent) + " " +
                     std::to_string(70000 + correspondent) +
                     ",1\r\nTo: Martha Ellison 70000,100\r\n\r\n";
  for (int line = 0; line < 6; ++line) {
    text += "The figures for week " + std::to_string(line) +
            " are in the attached table; totals follow below.\r\n";
  }
  return text;
}

}  // namespace

BenchMail generate_mail(int messages, int correspondents) {
  BenchMail mail;
  // Even k are received and odd k sent. The factor 7919 scatters neighbouring messages over the
  // correspondents; the remainder needs at least one correspondent.
  for (int k = 0; k < messages; ++k) {
    (k % 2 ? mail.sent : mail.received) +=
        message(k, (k * 7919) % correspondents);
  }
  return mail;
}

}  // namespace bench
