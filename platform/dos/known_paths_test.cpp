#include "platform/dos/known_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dos {
namespace {

// Enough paths to make the table grow several times, with what each holds
// kept through the growth.
TEST(KnownPaths, KeepsEveryPathInItsPlaceThroughGrowth) {
  KnownPaths paths;
  EXPECT_EQ(paths.find("A.M"), KnownPaths::kNone);
  auto dir = std::make_shared<const std::string>("/mail/");
  const int count = 5000;
  for (int i = 0; i < count; ++i) {
    std::string path = "C:\\MAIL\\F" + std::to_string(i) + ".M";
    size_t place = paths.add(path);
    EXPECT_EQ(place, static_cast<size_t>(i));
    EXPECT_EQ(paths.end(place), -1);
    EXPECT_EQ(paths.host_dir(place), nullptr);
    EXPECT_EQ(paths.name_start(place), 8u);
    paths.end(place) = i;
    if (i % 2 == 0) paths.set_host_dir(place, dir);
  }
  EXPECT_EQ(paths.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string path = "C:\\MAIL\\F" + std::to_string(i) + ".M";
    size_t place = paths.find(path);
    ASSERT_EQ(place, static_cast<size_t>(i)) << path;
    EXPECT_EQ(paths.end(place), i);
    EXPECT_EQ(paths.host_dir(place), i % 2 == 0 ? dir.get() : nullptr);
    EXPECT_EQ(paths.add(path), place);
  }
  EXPECT_EQ(paths.size(), static_cast<size_t>(count));
  // Paths are told apart by every byte, case included.
  EXPECT_EQ(paths.find("c:\\mail\\f1.m"), KnownPaths::kNone);
  EXPECT_EQ(paths.find("C:\\MAIL\\F1.M "), KnownPaths::kNone);
  EXPECT_EQ(paths.find(""), KnownPaths::kNone);
}

}  // namespace
}  // namespace dos
