/*
 * Raises each handled signal in this process and checks that it is thrown once, then forgotten.
 */
#include "platform/signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/host.h"

namespace platform {
namespace {

TEST(Signals, ACaughtSignalBecomesInterruptedOnce) {
  install_signal_handlers();
  throw_if_interrupted();  // nothing caught yet
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    // The handler has run by the time raise returns, so the number can be checked at once.
    std::raise(sig);
    EXPECT_EQ(pending_signal(), sig);
    try {
      throw_if_interrupted();
      ADD_FAILURE() << "no exception";
    } catch (const Interrupted& e) {
      EXPECT_EQ(e.signal(), sig);
      // SIGTERM, 15, gives 143.
      EXPECT_EQ(e.status(), 128 + sig);
    }
    EXPECT_EQ(pending_signal(), 0);
    EXPECT_NO_THROW(throw_if_interrupted());
  }
  restore_signal_handlers();
}

}  // namespace
}  // namespace platform
