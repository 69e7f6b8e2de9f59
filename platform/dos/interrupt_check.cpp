/*
 * Holds a single check: installing replaces the previous one, and running without one does
 * nothing.
 */
#include "platform/dos/interrupt_check.h"

namespace dos {

namespace {
void (*installed_check)() = nullptr;
}  // namespace

void set_interrupt_check(void (*check)()) { installed_check = check; }

void run_interrupt_check() {
  if (installed_check != nullptr) installed_check();
}

}  // namespace dos
