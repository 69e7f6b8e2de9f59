/*
 * Runs next_message over real EASYPLEX files in a rig's directory and checks the order in which
 * the two streams are merged, and how a run ends when a file cannot be dated or read. The helper
 * merged opens the streams, wires them to the slots and drains them, noting each message as it
 * comes. A message counts as consumed once its slot's text is cleared; until then next_message
 * keeps offering it. Fatal errors are seen from outside the run, through the exit status, the
 * screen and the untouched input file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "merger/run/merge_steps.h"
#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

using rig::message;

// The messages next_message hands over for these files (none: absent),
// each as "MSG " or "SAV " and its body line, taking each one as consumed.
std::vector<std::string> merged(rig::RunRig& rig,
                                std::optional<std::string> msg,
                                std::optional<std::string> sav,
                                int* status = nullptr) {
  if (msg) rig.scenario.dir().write_file("EASYPLEX.MSG", *msg);
  if (sav) rig.scenario.dir().write_file("EASYPLEX.SAV", *sav);
  // Declared outside the run, so the messages noted before a fatal error are still there to
  // compare.
  std::vector<std::string> order;
  int ended = rig.run({}, [&](merger::Run& run) {
    dos::FileSystem& fs = run.host.files;
    run.inputs.msg_stream =
        file_open(fs, "", msg ? "EASYPLEX.MSG" : "ABSENT", "rb");
    run.inputs.sav_stream =
        file_open(fs, "", sav ? "EASYPLEX.SAV" : "ABSENT", "rb");
    run.inputs.msg_slot.stream = run.inputs.msg_stream.get();
    run.inputs.sav_slot.stream = run.inputs.sav_stream.get();
    run.inputs.sav_slot.from_sav = true;
    while (Slot* slot = next_message(run)) {
      // The search starts at size - 3 to step over the CR LF that ends the text, and so finds the
      // one before the last line. For a text ending in "\r\nm1\r\n" of size n it finds n - 6, the
      // body starts at n - 4, and its length comes to 2.
      size_t body = slot->text.rfind("\r\n", slot->text.size() - 3) + 2;
      order.push_back((slot->from_sav ? "SAV " : "MSG ") +
                      slot->text.substr(body, slot->text.size() - body - 2));
      // An empty text is what makes next_message read on; without this the same message would come
      // back and the loop would not end.
      slot->text.clear();
    }
  });
  if (status) *status = ended;
  return order;
}

TEST(NextMessageTest, MergesBothFilesInDateOrder) {
  // Only the pending message of each file is compared, so the order within one file stays as it
  // is: with EASYPLEX.MSG absent, s1 of February still comes before s2 of January.
  struct Case {
    const char* what;
    std::optional<std::string> msg, sav;
    std::vector<std::string> want;
  } cases[] = {
      {"interleaved",
       message("A 1,1", "01-Feb-92 10:00", "m1\r\n") +
           message("B 2,2", "03-Feb-92 10:00", "m2\r\n"),
       message("A 1,1", "02-Feb-92 10:00", "s1\r\n") +
           message("C 3,3", "04-Feb-92 10:00", "s2\r\n"),
       {"MSG m1", "SAV s1", "MSG m2", "SAV s2"}},
      {"equal stamps: the message sent first",
       message("A 1,1", "01-Feb-92 10:00:59", "m1\r\n"),
       message("A 1,1", "01-Feb-92 10:00:01", "s1\r\n"),
       {"SAV s1", "MSG m1"}},
      {"year 00 after 99",
       message("A 1,1", "05-Jan-00 08:00", "m1\r\n"),
       message("A 1,1", "31-Dec-99 23:59", "s1\r\n"),
       {"SAV s1", "MSG m1"}},
      {"EASYPLEX.MSG absent",
       std::nullopt,
       message("A 1,1", "01-Feb-92 10:00", "s1\r\n") +
           message("B 2,2", "01-Jan-92 10:00", "s2\r\n"),
       {"SAV s1", "SAV s2"}},
      {"one file empty of messages",
       "\r\n",
       message("A 1,1", "01-Feb-92 10:00", "s1\r\n"),
       {"SAV s1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, as a file written by an earlier one would otherwise still be in
    // the directory.
    rig::RunRig rig;
    EXPECT_EQ(merged(rig, c.msg, c.sav), c.want);
  }
}

TEST(NextMessageTest, PendingMessageStaysInItsSlot) {
  rig::RunRig rig;
  rig.scenario.dir().write_file("EASYPLEX.MSG",
                                message("A 1,1", "01-Feb-92 10:00"));
  rig.run({}, [&](merger::Run& run) {
    run.inputs.msg_stream = file_open(run.host.files, "", "EASYPLEX.MSG", "rb");
    run.inputs.msg_slot.stream = run.inputs.msg_stream.get();
    Slot* first = next_message(run);
    // A failed ASSERT leaves only the lambda, which is enough to keep a null slot from being used
    // below.
    ASSERT_EQ(first, &run.inputs.msg_slot);
    EXPECT_EQ(next_message(run), first) << "not consumed, so handed over again";
    first->text.clear();
    EXPECT_EQ(next_message(run), nullptr);
  });
}

TEST(NextMessageTest, BadDateLineEndsTheRunLeavingTheFilesAlone) {
  rig::RunRig rig;
  // The upper-case month makes the second date line unreadable. The first message is still handed
  // over, since its slot is refilled only on the next call.
  std::string bytes = message("A 1,1") + message("B 2,2", "02-FEB-92 10:00");
  int status = 0;
  EXPECT_EQ(merged(rig, bytes, std::nullopt, &status),
            (std::vector<std::string>{"MSG Hello."}));
  EXPECT_EQ(status, 1);
  EXPECT_NE(rig.screen().find("timestamp error"), std::string::npos)
      << rig.screen();
  EXPECT_EQ(rig.scenario.dir().read_file("EASYPLEX.MSG"), bytes);
}

TEST(NextMessageTest, AReadErrorEndsTheRunInsteadOfLookingFinished) {
  rig::RunRig rig;
  std::string bytes = message("A 1,1") + message("B 2,2");
  // The failed read must surface as a DOS error: if the slot merely stayed empty, next_message
  // would return null just as it does at the end of both files, and the run would seem complete.
  rig.scenario.files().fail_nth(dos::FaultOperation::kRead, 1, EIO,
                                "EASYPLEX.MSG");
  int status = 0;
  EXPECT_TRUE(merged(rig, bytes, std::nullopt, &status).empty());
  EXPECT_EQ(status, 1);
  EXPECT_NE(rig.screen().find("error 31 reading EASYPLEX.MSG"),
            std::string::npos)
      << rig.screen();
  EXPECT_EQ(rig.scenario.dir().read_file("EASYPLEX.MSG"), bytes);
}

}  // namespace
}  // namespace merger
