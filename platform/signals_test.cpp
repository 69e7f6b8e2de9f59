#include "platform/signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/host.h"

namespace platform {
namespace {

// A signal raised, and one noted for the key that ends a program as that
// signal does, take the same way.
TEST(Signals, ACaughtSignalBecomesInterruptedOnce) {
  install_signal_handlers();
  throw_if_interrupted();  // nothing caught yet
  struct Case {
    int sig;
    bool by_key;
  } cases[] = {
      {SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    const int sig = c.sig;
    SCOPED_TRACE(std::to_string(sig) + (c.by_key ? " by key" : " raised"));
    if (c.by_key) {
      end_as_if_signalled(sig);
    } else {
      std::raise(sig);
    }
    EXPECT_EQ(pending_signal(), sig);
    try {
      throw_if_interrupted();
      ADD_FAILURE() << "no exception";
    } catch (const Interrupted& e) {
      EXPECT_EQ(e.signal(), sig);
      EXPECT_EQ(e.status(), 128 + sig);
    }
    EXPECT_EQ(pending_signal(), 0);
    EXPECT_NO_THROW(throw_if_interrupted());
  }
  restore_signal_handlers();
}

}  // namespace
}  // namespace platform
