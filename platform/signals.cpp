/*
 * Turns signals into exceptions in two steps: the handler only stores the number, and
 * throw_if_interrupted later throws it from ordinary code. A newer signal overwrites one still
 * pending.
 */
#include "platform/signals.h"

#include <csignal>

#include "platform/host.h"

namespace platform {
namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t caught_signal = 0;

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previous[3];
bool installed = false;

extern "C" void note_signal(int sig) { caught_signal = sig; }

}  // namespace

void install_signal_handlers() {
  // A second install would save note_signal itself in previous, losing the handlers to restore.
  if (installed) return;
  struct sigaction sa {};
  sa.sa_handler = note_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &previous[i]);
  installed = true;
}

void restore_signal_handlers() {
  if (!installed) return;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  installed = false;
}

void end_as_if_signalled(int sig) { caught_signal = sig; }

int pending_signal() { return caught_signal; }

void throw_if_interrupted() {
  int sig = caught_signal;
  if (sig == 0) return;
  // Cleared first, since the throw leaves the function.
  caught_signal = 0;
  throw Interrupted(sig);
}

}  // namespace platform
