/*
 * Draws many keys inside one rig run and checks that they differ from each other, from a killed
 * key and from anything a PPN could be, then checks how keys are shown.
 */
#include "merger/naming/decide_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

TEST(NoPpnKeys, StayDistinctAndUnknownPastTheOneCharacterKeys) {
  rig::RunRig r;
  ASSERT_EQ(
      r.run(
          {},
          [](merger::Run& run) {
            // A key already in use (here: killed) is passed over.
            tbl_put(run.correspondents.kill_table, "\x03");
            std::set<std::string> seen;
            // 600 rounds outrun the one-character keys: of the 255 codes, ten digits, the comma
            // and the killed \x03 drop out, which leaves 243, so the other 357 keys have the "?"
            // form.
            for (int i = 0; i < 600; ++i) {
              std::string key = new_no_ppn_key(run);
              SCOPED_TRACE(i);
              EXPECT_FALSE(key.empty());
              EXPECT_NE(key, "\x03");
              EXPECT_TRUE(seen.insert(key).second) << "repeated key";
              EXPECT_NE(key.find_first_not_of("0123456789,"), std::string::npos)
                  << "a key that a PPN could be";
              EXPECT_EQ(shown_key(key), "*unknown*");
              tbl_put(run.correspondents.ppn_table, key.c_str(), nullptr);
            }
            EXPECT_EQ(*seen.begin(), "\x01");
          }),
      0);
}

TEST(NoPpnKeys, PpnsShowAsThemselves) {
  EXPECT_EQ(shown_key("76543,210"), "76543,210");
  EXPECT_EQ(shown_key(""), "*unknown*");
}

}  // namespace
}  // namespace merger
