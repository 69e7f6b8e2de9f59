/*
 * Prints a table error to a replaceable stream, standard error at first, and then throws
 * ProgramExit with status 1, so the handler does not return to its caller.
 */
#include "table/error_handler.h"

#include <iostream>
#include <iterator>

#include "platform/host.h"
#include "table/table.h"

namespace {

std::ostream* error_stream = &std::cerr;

}  // namespace

namespace tbl_impl {

const char* error_name(int16_t code) {
  static const char* const kNames[] = {
      "OK",      "EOT",     "BOT",     "NOKEY", "MEM (memory overflow)",
      "NOENT",   "NOELEM",  "MKEYVAL", "FLOAT", "DATATYPE",
      "KEYSIZE", "VALSIZE", "NOARRAY", "INDEX", "DELETED"};
  if (code < 0 || code >= static_cast<int16_t>(std::size(kNames))) {
    return "SYS (system error)";
  }
  return kNames[code];
}

}  // namespace tbl_impl

void table_error_handler(int16_t code) {
  std::ostream& err = *error_stream;
  err << "\nTable error, code " << code << ": TE" << tbl_impl::error_name(code)
      << "\n";
  err.flush();
  throw platform::ProgramExit(1);
}

// Keeps a pointer to err and hands back the stream it replaces; the caller must put that one back
// before err is destroyed.
std::ostream& table_error_output(std::ostream& err) {
  std::ostream& previous = *error_stream;
  error_stream = &err;
  return previous;
}
