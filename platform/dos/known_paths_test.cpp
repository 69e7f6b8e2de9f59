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

// A sync of a whole file system stands for the syncs of the paths of the
// directory whose file it was made through, and only for what they wrote
// before it.
TEST(KnownPaths, ASyncOfTheWholeFileSystemCoversThePathsOfItsDirectory) {
  KnownPaths paths;
  auto mail = std::make_shared<const std::string>("/mail/");
  auto other = std::make_shared<const std::string>("/mnt/other/");
  const size_t a = paths.add("A.M"), b = paths.add("B.M"),
               elsewhere = paths.add("X:C.M"), unknown = paths.add("D.M"),
               unwritten = paths.add("E.M");
  paths.set_host_dir(a, mail);
  paths.set_host_dir(b, std::make_shared<const std::string>("/mail/"));
  paths.set_host_dir(elsewhere, other);
  paths.set_host_dir(unwritten, mail);
  for (size_t place : {a, b, elsewhere, unknown}) paths.note_write(place);
  paths.note_write(a);
  EXPECT_EQ(paths.unsynced_count(), 4u);

  paths.note_directory_synced(a);
  EXPECT_TRUE(paths.synced(a));
  EXPECT_TRUE(paths.synced(b)) << "the same directory, by its text";
  EXPECT_FALSE(paths.synced(elsewhere))
      << "another directory may be another file system";
  EXPECT_FALSE(paths.synced(unknown)) << "no directory known";
  EXPECT_FALSE(paths.synced(unwritten))
      << "nothing written: its own sync decides";
  EXPECT_EQ(paths.unsynced_count(), 2u);

  paths.note_write(b);
  EXPECT_FALSE(paths.synced(b)) << "written since";
  paths.note_synced(b);
  EXPECT_TRUE(paths.synced(b));
  EXPECT_EQ(paths.unsynced_count(), 2u);
}

}  // namespace
}  // namespace dos
