// The real host's signal handling: SIGTERM, SIGHUP and SIGINT are noted by
// a handler and turned into platform::Interrupted at the next call into the
// host, so that the program's exit actions run before the process ends.
#pragma once

namespace platform {

// Installs the handlers (without SA_RESTART, so a blocking wait returns).
void install_signal_handlers();
// Puts back the handlers that were there before.
void restore_signal_handlers();

// The signal caught and not yet acted on, 0 if none.
int pending_signal();
// Throws Interrupted for a caught signal, once; does nothing otherwise.
void throw_if_interrupted();

}  // namespace platform
