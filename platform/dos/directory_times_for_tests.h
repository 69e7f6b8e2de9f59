// Test helpers that set a directory's modification time, to make the host's
// timestamps behave as a test needs whatever its clock's resolution.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace dos {

// Gives dir a modification time long past, so that any change made after it
// gets a new one however coarse the host's clock is.
inline void age_directory(const std::string& dir) {
  timespec times[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0) << dir;
}

// Runs change, then puts dir's modification time back as it was, as on a
// host whose clock did not move in between.
template <typename Change>
void change_keeping_directory_time(const std::string& dir, Change change) {
  struct stat st;
  ASSERT_EQ(stat(dir.c_str(), &st), 0) << dir;
  change();
  timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0) << dir;
}

}  // namespace dos
