// The run-time errors of gleaner: an argument out of range, a full side
// store, anything unexpected. Each one travels up to the catch-all handler
// of the program, which writes the one fatal-error line and ends the run.
#pragma once

#include <stdexcept>
#include <string>

namespace marker {

// Error numbers shown after "Fatal error #".
enum RuntimeErrorNumber : int {
  kIllegalArgument = 5,    // a position, length or argument outside its range
  kOutOfStringSpace = 14,  // the side string store is full
  kInternalError = 51,     // anything else that should not happen
};

// Statement numbers shown after " in statement ": where the error arose.
// The screen and keyboard layer uses 500 to 599, the catalogue 600.
enum StatementNumber : int {
  kStatementAt = 500,
  kStatementDisplay = 510,
  kStatementReadString = 520,
  kStatementReadChar = 530,
  kStatementScrollUp = 540,
  kStatementScrollDown = 550,
  kStatementRowColor = 560,
  kStatementCatalogue = 600,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int error, int statement, const std::string& description)
      : std::runtime_error(description), error_(error), statement_(statement) {}
  int error() const { return error_; }
  int statement() const { return statement_; }

 private:
  int error_;
  int statement_;
};

}  // namespace marker
