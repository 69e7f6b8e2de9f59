// The real host's signal handling: SIGTERM, SIGHUP and SIGINT are noted by
// a handler and turned into platform::Interrupted at the next call into the
// host, so that the program's exit actions run before the process ends.
#pragma once

namespace platform {

// Installs the handlers (without SA_RESTART, so a blocking wait returns).
void install_signal_handlers();
// Puts back the handlers that were there before.
void restore_signal_handlers();

// Notes sig as if it had been caught, for a way out that the user asked for
// in another way (a key) and that is to end as that signal ends a program.
// Safe to call where throwing is not.
void end_as_if_signalled(int sig);

// The signal caught and not yet acted on, 0 if none.
int pending_signal();
// Throws Interrupted for a caught signal, once; does nothing otherwise.
void throw_if_interrupted();

}  // namespace platform
