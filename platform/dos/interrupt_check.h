// The hook through which the real host turns a caught signal into an
// exception. The check is a plain function pointer because a signal handler
// can only reach a global flag; it is the one piece of process-wide state of
// the DOS layer. Null by default.
#pragma once

namespace dos {

// Installs check (null to remove it). It is called at the start of open,
// read, write and find of the POSIX file system and may throw; it is never
// called from close, remove, rename, sync or truncate, which run from
// destructors.
void set_interrupt_check(void (*check)());

// Calls the installed check, if any.
void run_interrupt_check();

}  // namespace dos
