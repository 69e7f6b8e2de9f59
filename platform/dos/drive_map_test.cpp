#include "platform/dos/drive_map.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(ParseDriveMap, ReadsDrivesAndDirectories) {
  struct Case {
    const char* text;
    std::vector<DriveMapping> entries;
  } cases[] = {
      {"C=/home/jane/dos;d=/mnt/cd;bad;;E=;1=/x;C=/again",
       {{'C', {}, "/again"}, {'D', {}, "/mnt/cd"}}},
      {"C:=/c;c:\\=/again", {{'C', {}, "/again"}}},
      {"C:\\TAPCIS=/home/jane/mydata;c:/tapcis/=/later;C:\\TAPCIS\\MAIL\\=/m",
       {{'C', {"TAPCIS"}, "/later"}, {'C', {"TAPCIS", "MAIL"}, "/m"}}},
      {"C:TAPCIS=/t;D:\\OLD\\..\\New=/n",
       {{'C', {"TAPCIS"}, "/t"}, {'D', {"NEW"}, "/n"}}},
      // A host directory may hold "=": only the first one ends the DOS side.
      {"C=/a=b", {{'C', {}, "/a=b"}}},
      {"CD=/x;:\\X=/y;C:\\X=", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_drive_map(c.text).entries(), c.entries);
  }
}

// A DOS path on a drive is held by the longest entry whose DOS directory
// begins it, name by name and ignoring case.
TEST(DriveMapFind, TheLongestEntryThatHoldsAPathWins) {
  const DriveMap drives = parse_drive_map(
      "C=/c;c:\\tapcis=/data;C:/TAPCIS/MAIL=/mail;D:\\TAPCIS=/d-tapcis");
  struct Case {
    char letter;
    std::vector<std::string> components;
    const char* host_dir;  // null: no entry holds it
  } cases[] = {
      {'C', {"AUTOEXEC.BAT"}, "/c"},
      {'C', {"TAPCIS", "PARAMS.CIS"}, "/data"},
      {'C', {"TapCis", "Mail", "Smith.M"}, "/mail"},
      {'C', {"TAPCIS", "MAILBOX", "X"}, "/data"},
      {'C', {"TAPCIS"}, "/data"},
      {'C', {"TAPCIS2", "X"}, "/c"},
      {'C', {}, "/c"},
      // Drive D: has a directory mapped and nothing else.
      {'D', {"TAPCIS", "X"}, "/d-tapcis"},
      {'D', {"X"}, nullptr},
      {'D', {}, nullptr},
      {'E', {"TAPCIS"}, nullptr},
  };
  for (const Case& c : cases) {
    std::string path(1, c.letter);
    for (const std::string& name : c.components) path += "\\" + name;
    SCOPED_TRACE(path);
    const DriveMapping* found = drives.find(c.letter, c.components);
    if (c.host_dir == nullptr) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->host_dir, c.host_dir);
  }
}

}  // namespace
}  // namespace dos
