/*
 * Tests the temporary directory that other tests build on: bytes pass through unchanged, listings
 * have a fixed order, and nothing stays on disk afterwards.
 */
#include "testing/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <stdexcept>

namespace test_support {
namespace {

TEST(TempDir, HoldsFilesAsBytesAndListsThemSorted) {
  TempDir dir;
  // The length 6 keeps the NUL and the b after it.
  const std::string bytes("a\r\n\x1A\0b", 6);
  dir.write_file("b.bin", bytes);
  dir.write_file("A.TXT", "x");
  dir.make_dir("Sub/Deeper");
  dir.write_file("Sub/Deeper/C.TXT", "c");
  EXPECT_EQ(dir.read_file("b.bin"), bytes);
  EXPECT_EQ(dir.read_file("Sub/Deeper/C.TXT"), "c");
  EXPECT_TRUE(dir.exists("Sub/Deeper"));
  EXPECT_FALSE(dir.exists("c.txt"));
  // Byte order puts capitals first, and Sub is listed without its contents.
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"A.TXT", "Sub", "b.bin"}));
  EXPECT_EQ(dir.path("A.TXT"), dir.root() + "/A.TXT");
  EXPECT_THROW(dir.read_file("MISSING"), std::runtime_error);
}

TEST(TempDir, WritesParamsCisWithCrLfLines) {
  TempDir dir;
  dir.write_params_cis({"first", "", "C:\\TAPCIS\\"});
  EXPECT_EQ(dir.read_file("PARAMS.CIS"), "first\r\n\r\nC:\\TAPCIS\\\r\n");
}

TEST(TempDir, RemovesEverythingWhenDestroyed) {
  auto dir = std::make_unique<TempDir>();
  std::string root = dir->root();
  dir->make_dir("Locked");
  dir->write_file("Locked/F.TXT", "x");
  // With no permissions left, an ordinary user cannot empty this directory, so the destructor has
  // to restore access before it deletes.
  chmod(dir->path("Locked").c_str(), 0);
  dir.reset();
  struct stat st;
  EXPECT_NE(lstat(root.c_str(), &st), 0) << root;
}

}  // namespace
}  // namespace test_support
