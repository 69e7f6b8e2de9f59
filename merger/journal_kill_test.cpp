// A run killed at any moment, and whatever befell its files before the
// next run, costs no message: the disk is taken as a kill would leave it
// just before each file operation of a whole run, changed as a user, a
// crash or another program may change it, and the next run counts every
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "merger/merge_run_rig.h"
#include "merger/run/run_journal.h"

namespace merger {
namespace {

namespace fs = std::filesystem;
using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;

const std::vector<std::string> kMessageFiles = {"ARCHER.M", "BAKER.M", "COLE.M",
                                                "DODD.M"};

// The mail of four correspondents, one message a day; Dan's are mail sent.
std::vector<std::string> messages(bool sent) {
  const char* const names[] = {"Ann Archer 100,1", "Bob Baker 200,2",
                               "Cy Cole 300,3"};
  std::vector<std::string> out;
  for (int day = sent ? 3 : 1; day <= (sent ? 6 : 12); ++day) {
    std::string date =
        (day < 10 ? "0" : "") + std::to_string(day) + "-Mar-92 10:00";
    out.push_back(sent ? message("Dan Dodd 400,4", date + "1",
                                 "sent " + std::to_string(day) + "\r\n")
                       : message(names[day % 3], date,
                                 "body " + std::to_string(day) + "\r\n"));
  }
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& p : parts) text += p;
  return text;
}

const std::vector<std::string> kMsgMessages = messages(false);
const std::vector<std::string> kSavMessages = messages(true);
const std::string kMsg = joined(kMsgMessages);
const std::string kSav = joined(kSavMessages);

// The data directory and the state folder as they stood at one moment.
struct Disk {
  std::map<std::string, std::string> data, state;
};

void put_back(const test_support::TempDir& dir,
              const std::map<std::string, std::string>& files) {
  for (const std::string& name : dir.list()) fs::remove(dir.path(name));
  for (const auto& [name, bytes] : files) dir.write_file(name, bytes);
}

// Puts the disk into another rig's folders: its journal takes the name
// that belongs to that rig's data directory.
void put_back(PigeonRig& r, const Disk& disk) {
  put_back(r.scenario.dir(), disk.data);
  std::map<std::string, std::string> state;
  const std::string journal = r.journal_file();
  for (const auto& [name, bytes] : disk.state) {
    const bool is_journal =
        name.size() > 8 && name.compare(name.size() - 8, 8, ".journal") == 0;
    state[is_journal ? journal : name] = bytes;
  }
  put_back(r.scenario.state_dir(), state);
}

// Runs pigeon whole and keeps the disk as it stood before each operation
// that can change it.
std::vector<Disk> disks_before_each_change(
    const std::vector<std::string>& args, const std::vector<pc::KeyEvent>& keys,
    dos::PathCache cache = dos::PathCache::kOff) {
  PigeonRig r;
  r.scenario.set_path_cache(cache);
  r.easyplex(kMsg, kSav);
  std::vector<Disk> disks;
  r.scenario.files().watch([&](FaultOperation op, const std::string&) {
    if (op == FaultOperation::kRead || op == FaultOperation::kOpen) return;
    disks.push_back({r.scenario.dir().files(), r.scenario.state_dir().files()});
  });
  r.run(args, keys);
  r.scenario.files().watch(nullptr);
  return disks;
}

// How often each message of the mail stands whole in the message files.
std::map<std::string, int> census(PigeonRig& r) {
  std::string filed;
  for (const auto& name : kMessageFiles) {
    if (r.exists(name)) filed += r.file(name);
  }
  std::map<std::string, int> counts;
  for (const auto* mail : {&kMsgMessages, &kSavMessages}) {
    for (const std::string& m : *mail) {
      for (size_t at = filed.find(m); at != std::string::npos;
           at = filed.find(m, at + 1)) {
        ++counts[m];
      }
    }
  }
  return counts;
}

// The message files of one run that nothing interrupted.
std::map<std::string, std::string> filed_whole() {
  PigeonRig r;
  r.easyplex(kMsg, kSav);
  EXPECT_EQ(r.run({"/A", "/D"}, {}), 0) << r.screen();
  std::map<std::string, std::string> files;
  for (const auto& name : kMessageFiles) files[name] = r.file(name);
  return files;
}

TEST(JournalKill, AKillBeforeAnyOperationThenARerunFilesEveryMessageOnce) {
  const std::map<std::string, std::string> whole = filed_whole();
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"files kept open", {"/A", "/D"}},
      {"one file open at a time", {"/A", "/D", "/#4"}},
  };
  // With the caches off every write is on the host as soon as it is made;
  // on, the tails that the file system holds are lost with the process.
  for (dos::PathCache cache : {dos::PathCache::kOff, dos::PathCache::kOn})
    for (const auto& c : cases) {
      std::vector<Disk> disks = disks_before_each_change(c.args, {}, cache);
      ASSERT_GT(disks.size(), 20u);
      for (size_t n = 0; n < disks.size(); ++n) {
        SCOPED_TRACE(std::string(c.what) +
                     (cache == dos::PathCache::kOn ? ", tails held" : "") +
                     ", killed before change " + std::to_string(n));
        PigeonRig r;
        put_back(r, disks[n]);
        // With both EasyPlex files gone the run had nothing left to do.
        bool mail_left = r.exists("EASYPLEX.MSG") || r.exists("EASYPLEX.SAV");
        ASSERT_EQ(r.run({"/A", "/D"}, {}), mail_left ? 0 : 1) << r.screen();
        for (const auto& name : kMessageFiles) {
          ASSERT_EQ(r.file(name), whole.at(name)) << name;
        }
      }
    }
}

// A quit with the delete setting replaces EASYPLEX.MSG by what was not
// processed: a kill on the way, then a run that files the rest.
TEST(JournalKill, AKillWhileTheRestReplacesTheMailLosesAndRepeatsNothing) {
  const std::map<std::string, std::string> whole = filed_whole();
  // The first correspondent's first message is saved and the run stops at
  // the next one, which the user quits at.
  for (dos::PathCache cache : {dos::PathCache::kOff, dos::PathCache::kOn}) {
    std::vector<Disk> disks = disks_before_each_change(
        {"/A", "/M", "/D"}, test_support::keys_of({"Enter", "Alt-Q"}), cache);
    for (size_t n = 0; n < disks.size(); ++n) {
      SCOPED_TRACE(
          std::string(cache == dos::PathCache::kOn ? "tails held, " : "") +
          "killed before change " + std::to_string(n));
      PigeonRig r;
      put_back(r, disks[n]);
      // Each correspondent asked to be stopped at still is: at its next
      // message the rest of its mail is saved.
      ASSERT_EQ(r.run({"/A", "/D"}, test_support::keys_of(
                                        {"Alt-S", "Alt-S", "Alt-S", "Alt-S"})),
                0)
          << r.screen();
      for (const auto& [m, count] : census(r)) {
        ASSERT_EQ(count, 1) << "filed " << count << " times:\n" << m;
      }
      EXPECT_EQ(census(r).size(), kMsgMessages.size() + kSavMessages.size());
    }
  }
}

// A disk from the middle of a killed run: the journal has records and some
// files hold messages.
Disk killed_mid_run() {
  std::vector<Disk> disks = disks_before_each_change({"/A", "/D"}, {});
  return disks.at(disks.size() / 2);
}

TEST(JournalKill, WhatHappensBetweenTheRunsCostsNoMessageAndNoByte) {
  const std::string kNote = "My note, without its line end";
  const struct {
    const char* what;
    std::function<void(Disk&)> change;
    bool exactly_once;
    std::string kept;  // bytes that must still stand in the files
  } cases[] = {
      {"nothing", [](Disk&) {}, true, ""},
      {"a note typed at the end of a message file",
       [&](Disk& d) { d.data["ARCHER.M"] += kNote; }, true, kNote},
      {"a message appended by hand",
       [&](Disk& d) { d.data["BAKER.M"] += kSavMessages.back(); }, false, ""},
      {"a message file lost the end of its last message (power loss)",
       [](Disk& d) {
         std::string& f = d.data["COLE.M"];
         f.resize(f.size() - 20);
       },
       true, ""},
      {"a message file lost everything (power loss)",
       [](Disk& d) { d.data.erase("ARCHER.M"); }, true, ""},
      {"a message file lost everything, then messages were typed in by hand",
       [](Disk& d) {
         std::string& f = d.data["ARCHER.M"];
         const size_t was = f.size();
         f.clear();
         while (f.size() <= was) f += kSavMessages.back();
       },
       false, ""},
      {"EASYPLEX.SAV deleted by hand",
       [](Disk& d) { d.data.erase("EASYPLEX.SAV"); }, false, ""},
      {"the journal lost, a message file torn",
       [](Disk& d) {
         d.state.clear();
         std::string& f = d.data["BAKER.M"];
         f.resize(f.size() - 20);
       },
       false, ""},
      {"the journal lost, a message file holding only a torn first message",
       [](Disk& d) {
         d.state.clear();
         d.data["COLE.M"] = kMsgMessages[1].substr(0, 10);
       },
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Disk disk = killed_mid_run();
    c.change(disk);
    PigeonRig r;
    put_back(r, disk);
    // Nothing asks: a torn first message makes no owner question.
    ASSERT_EQ(r.run({"/A", "/D"}, {}), 0) << r.screen();
    std::map<std::string, int> counts = census(r);
    std::vector<std::string> mail = kMsgMessages;
    if (r.exists("EASYPLEX.SAV") || disk.data.count("EASYPLEX.SAV")) {
      mail.insert(mail.end(), kSavMessages.begin(), kSavMessages.end());
    }
    // What the files held stays filed, whatever else is gone.
    std::string held;
    for (const auto& name : kMessageFiles) {
      if (disk.data.count(name)) held += disk.data[name];
    }
    for (const auto* all : {&kMsgMessages, &kSavMessages}) {
      for (const std::string& m : *all) {
        if (held.find(m) != std::string::npos) mail.push_back(m);
      }
    }
    for (const std::string& m : mail) {
      EXPECT_GE(counts[m], 1) << "lost:\n" << m;
      if (c.exactly_once) {
        EXPECT_EQ(counts[m], 1) << "repeated:\n" << m;
      }
    }
    std::string filed;
    for (const auto& name : kMessageFiles) filed += r.file(name);
    // No message runs on from a line that another left unfinished.
    for (size_t at = filed.find("#: "); at != std::string::npos;
         at = filed.find("#: ", at + 1)) {
      EXPECT_TRUE(at == 0 || filed[at - 1] == '\n')
          << filed.substr(at > 40 ? at - 40 : 0, 80);
    }
    if (!c.kept.empty()) {
      EXPECT_NE(filed.find(c.kept + "\r\n#: "), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace merger
