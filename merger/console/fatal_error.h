// The one way the screen and file layer stops pigeon: it throws FatalError
// with the message the user is to see, and the program's run catches it and
// reports it through its fatal-error routine (exit status 1).
#pragma once

#include <stdexcept>

namespace merger {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace merger
