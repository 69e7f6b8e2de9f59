// The programs' table error handler and the names it prints.
#pragma once

#include <cstdint>

namespace tbl_impl {

// The name printed after "TE" for a code: "OK" to "DELETED" for 0 to 14,
// "SYS (system error)" for any other.
const char* error_name(int16_t code);

}  // namespace tbl_impl
