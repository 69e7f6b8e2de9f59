// Generated EasyPlex mail for the benchmarks: every message from one of a
// given number of correspondents, received and sent messages alternating in
// date order, each correspondent's file named after its last name.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct PlacedMessage {
  bool sent;              // from EASYPLEX.SAV, else EASYPLEX.MSG
  size_t length;          // bytes, in its source file
  std::string file_name;  // the correspondent's message file
};

struct BenchMail {
  std::string received;  // EASYPLEX.MSG
  std::string sent;      // EASYPLEX.SAV
  // In date order, the order both sources are merged in.
  std::vector<PlacedMessage> messages;
};

BenchMail generate_mail(int messages, int correspondents);

}  // namespace bench
