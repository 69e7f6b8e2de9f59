// Generated EasyPlex mail for the benchmarks: every message from one of a
// given number of correspondents, received and sent messages alternating in
// date order.
#pragma once

#include <string>

namespace bench {

struct BenchMail {
  std::string received;  // EASYPLEX.MSG
  std::string sent;      // EASYPLEX.SAV
};

BenchMail generate_mail(int messages, int correspondents);

}  // namespace bench
