// pigeon against power loss: a run recorded operation by operation, each
// disk state that a power loss may leave along it (see
// testing/crash_explorer.h), the next run on each, and a census of every
// message of the mail afterwards.
#include "testing/crash_explorer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string_view>

#include "merger/journal/journal_state.h"
#include "merger/journal/record_log.h"
#include "merger/pigeon.h"
#include "merger/run/run_journal.h"
#include "merger/run/run_test_rig.h"
#include "testing/key_script.h"

namespace merger {
namespace {

using rig::message;
using test_support::CrashExplorer;
using test_support::CrashState;
using test_support::DiskImage;
using test_support::Scenario;

const std::vector<std::string> kAutoDelete = {"/A", "/D"};

// The mail of one session: five correspondents in EASYPLEX.MSG, two of
// them and a sixth in EASYPLEX.SAV; every message its own body.
struct Mail {
  std::vector<std::string> msg, sav;
};

Mail the_mail() {
  const char* const from[] = {"Ann Archer 100,1", "Bob Baker 200,2",
                              "Cy Cole 300,3", "Dee Dunn 500,5",
                              "Eve Ely 600,6"};
  Mail mail;
  for (int i = 0; i < 10; ++i) {
    mail.msg.push_back(message(from[i % 5],
                               "1" + std::to_string(i) + "-Mar-92 10:00",
                               "received " + std::to_string(i) + "\r\n"));
  }
  const char* const to[] = {"Ann Archer 100,1", "Fay Fox 700,7",
                            "Bob Baker 200,2", "Ann Archer 100,1"};
  for (int i = 0; i < 4; ++i) {
    mail.sav.push_back(message(to[i], "2" + std::to_string(i) + "-Mar-92 11:00",
                               "sent " + std::to_string(i) + "\r\n"));
  }
  return mail;
}

std::string joined(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& m : messages) text += m;
  return text;
}

// ARCHER.M exists before the run, with an older message of Ann's.
const std::string kOldArcher =
    message("Ann Archer 100,1", "01-Jan-92 09:00", "an old one\r\n");

void set_up_mail(Scenario& s, const Mail& mail) {
  s.dir().write_file("EASYPLEX.MSG", joined(mail.msg));
  s.dir().write_file("EASYPLEX.SAV", joined(mail.sav));
  s.dir().write_file("ARCHER.M", kOldArcher);
}

// Runs pigeon on s with these arguments and keys: its status, or -2 when it
// waited for a key after the last one (*waited: the screen then).
int run_pigeon(Scenario& s, const std::vector<std::string>& args,
               const std::vector<std::string>& keys, std::string* waited) {
  s.script(test_support::keys_of(keys));
  bool waiting = false;
  int status = s.run([&](platform::Host& host) {
    try {
      return pigeon_run(host, args);
    } catch (const term::KeyScriptExhausted& e) {
      waiting = true;
      *waited = e.screen_text();
      return 0;
    }
  });
  return waiting ? -2 : status;
}

// How far the journal in a crash state records each EasyPlex file
// processed: a message of EASYPLEX.MSG (kMsgPoint) or EASYPLEX.SAV
// (kSavPoint) that ends at or before its file's offset is one whose
// processing the journal records. Both 0 without a journal that replays.
// Once the end of the run has recorded its intent, every message it
// processed is recorded, whatever came of the EasyPlex files since.
std::array<uint64_t, 2> recorded_processed(const std::string& journal) {
  ReadLog log = read_records(journal);
  JournalState state;
  if (log.damaged || !replay(log.records, &state)) return {0, 0};
  if (state.end_intent) return {UINT64_MAX, UINT64_MAX};
  return {state.points[kMsgPoint].offset, state.points[kSavPoint].offset};
}

// A piece of a message file: a whole message of the mail, or a torn copy
// (a first part of one that ends a line or is followed by CR LF).
struct Piece {
  size_t message;
  bool whole;
};

// Takes text apart into pieces, the most whole messages first. False, with
// *bad_at the end of the longest part that could be taken apart, when it is
// not made of pieces.
bool split_into_pieces(std::string_view text,
                       const std::vector<std::string>& messages,
                       std::vector<Piece>* pieces, size_t* bad_at) {
  struct Reach {
    int wholes = -1;  // -1: not reached
    size_t from = 0;
    Piece piece{0, false};
  };
  std::vector<Reach> reach(text.size() + 1);
  reach[0].wholes = 0;
  auto offer = [&](size_t from, size_t to, Piece piece) {
    if (to > text.size()) return;
    const int wholes = reach[from].wholes + (piece.whole ? 1 : 0);
    if (wholes > reach[to].wholes) reach[to] = Reach{wholes, from, piece};
  };
  *bad_at = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (reach[at].wholes < 0) continue;
    *bad_at = at;
    for (size_t m = 0; m < messages.size(); ++m) {
      const std::string& whole = messages[m];
      size_t same = 0;
      while (same < whole.size() && at + same < text.size() &&
             text[at + same] == whole[same]) {
        ++same;
      }
      if (same == whole.size()) offer(at, at + same, Piece{m, true});
      for (size_t cut = 1; cut <= same && cut < whole.size(); ++cut) {
        if (whole[cut - 1] == '\n') offer(at, at + cut, Piece{m, false});
        if (text.substr(at + cut, 2) == "\r\n")
          offer(at, at + cut + 2, Piece{m, false});
      }
    }
  }
  if (reach[text.size()].wholes < 0) return false;
  pieces->clear();
  for (size_t at = text.size(); at > 0; at = reach[at].from) {
    pieces->insert(pieces->begin(), reach[at].piece);
  }
  return true;
}

// Every message of the mail, where an uninterrupted run files it, and the
// census of a data directory after a run.
class Census {
 public:
  Census(const Mail& mail, const std::map<std::string, std::string>& before)
      : before_(before) {
    uint64_t end = 0;
    for (const std::string& m : mail.msg) {
      end += m.size();
      add(m, kMsgPoint, end, "EASYPLEX.MSG");
    }
    end = 0;
    for (const std::string& m : mail.sav) {
      end += m.size();
      add(m, kSavPoint, end, "EASYPLEX.SAV");
    }
  }

  // Learns each message's file from the message files of an uninterrupted
  // run. False, with *problem, when that run did not file each once.
  bool learn(const std::map<std::string, std::string>& files,
             std::string* problem) {
    std::map<size_t, int> filed;
    for (const auto& [name, bytes] : files) {
      std::vector<Piece> pieces;
      if (!own_pieces(name, bytes, &pieces, problem)) return false;
      for (const Piece& piece : pieces) {
        messages_[piece.message].file = name;
        ++filed[piece.message];
      }
    }
    for (size_t m = 0; m < messages_.size(); ++m) {
      if (filed[m] != 1) {
        *problem = messages_[m].label + " filed " + std::to_string(filed[m]) +
                   " times";
        return false;
      }
    }
    return true;
  }

  // What is wrong with the message files after the next run: a file that
  // is not its old bytes followed by pieces, a message not filed (told
  // apart: lost, or still in the EasyPlex files that the run left, mail)
  // or filed in another's file, and one filed more than once though the
  // journal recorded it (recorded: the offsets of recorded_processed) or
  // though the run ended with the mail gone (every_once).
  std::string problems(const std::map<std::string, std::string>& files,
                       const std::string& mail,
                       const std::array<uint64_t, 2>& recorded,
                       bool every_once) const {
    std::vector<std::string> found;
    std::map<size_t, std::map<std::string, int>> filed;
    for (const auto& [name, bytes] : files) {
      std::vector<Piece> pieces;
      std::string problem;
      if (!own_pieces(name, bytes, &pieces, &problem)) {
        found.push_back(problem);
        continue;
      }
      for (const Piece& piece : pieces) {
        if (piece.whole) ++filed[piece.message][name];
      }
    }
    for (size_t m = 0; m < messages_.size(); ++m) {
      const Message& message = messages_[m];
      for (const auto& [name, count] : filed[m]) {
        if (name != message.file) {
          found.push_back(message.label + " filed in " + name + ", not " +
                          message.file);
        }
      }
      const int own =
          filed[m].count(message.file) ? filed[m].at(message.file) : 0;
      const bool once = every_once || message.end <= recorded[message.point];
      if (own == 0) {
        found.push_back(message.label +
                        (mail.find(message.text) == std::string::npos
                             ? " lost"
                             : " not filed (still in the mail)"));
      } else if (own > 1 && once) {
        found.push_back(message.label + " filed " + std::to_string(own) +
                        " times" +
                        (every_once ? ", and the mail is gone"
                                    : ", though the journal records it"));
      }
    }
    std::string text;
    for (const std::string& f : found) text += (text.empty() ? "" : "; ") + f;
    return text;
  }

 private:
  struct Message {
    std::string text;
    int point;     // kMsgPoint or kSavPoint
    uint64_t end;  // the offset just past it in its EasyPlex file
    std::string label;
    std::string file;  // where an uninterrupted run files it
  };

  void add(const std::string& text, int point, uint64_t end,
           const std::string& easyplex) {
    const size_t body = text.rfind("\r\n\r\n") + 4;
    messages_.push_back(Message{text, point, end,
                                easyplex + " message \"" +
                                    text.substr(body, text.size() - body - 2) +
                                    "\"",
                                ""});
  }

  // The pieces of a message file after its bytes from before the run.
  bool own_pieces(const std::string& name, const std::string& bytes,
                  std::vector<Piece>* pieces, std::string* problem) const {
    auto old = before_.find(name);
    const std::string held = old == before_.end() ? "" : old->second;
    if (bytes.compare(0, held.size(), held) != 0) {
      *problem = name + " lost bytes it held before the run";
      return false;
    }
    std::vector<std::string> texts;
    for (const Message& m : messages_) texts.push_back(m.text);
    size_t bad_at = 0;
    std::string_view rest = std::string_view(bytes).substr(held.size());
    if (!split_into_pieces(rest, texts, pieces, &bad_at)) {
      *problem = name + " holds bytes that are no message of the mail at " +
                 std::to_string(held.size() + bad_at) + ": \"" +
                 std::string(rest.substr(bad_at, 40)) + "\"";
      return false;
    }
    return true;
  }

  std::map<std::string, std::string> before_;
  std::vector<Message> messages_;
};

// The message files (*.M) of a data directory, by name.
std::map<std::string, std::string> message_files(const DiskImage& image,
                                                 const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : image.files) {
    const std::string name = path.substr(root.size() + 1);
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".M") == 0) {
      files[name] = bytes;
    }
  }
  return files;
}

std::string first_rows(const std::string& screen) {
  std::string rows;
  size_t start = 0;
  for (int r = 0; r < 25 && start < screen.size(); ++r) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string row = screen.substr(start, end - start);
    if (row.find_first_not_of(' ') != std::string::npos) {
      rows +=
          (rows.empty() ? "" : " | ") + row.substr(row.find_first_not_of(' '));
    }
    start = end + 1;
  }
  return rows;
}

// The census of an uninterrupted /A /D run on the mail.
Census census_of(const Mail& mail) {
  Census census(mail, {{"ARCHER.M", kOldArcher}});
  Scenario clean;
  set_up_mail(clean, mail);
  std::string waited;
  EXPECT_EQ(run_pigeon(clean, kAutoDelete, {}, &waited), 0) << waited;
  std::string problem;
  EXPECT_TRUE(
      census.learn(message_files(test_support::read_image({clean.dir().root()}),
                                 clean.dir().root()),
                   &problem))
      << problem;
  return census;
}

// The next run, /A /D with these keys, on a crash state, then the census.
std::string next_run_problems(const Census& census, Scenario& next,
                              const CrashState& state,
                              const std::vector<std::string>& keys) {
  const std::string data = next.dir().root();
  auto journal = state.image->files.find(
      next.state_dir().root() + "/" +
      journal_name(std::filesystem::canonical(data).string()));
  const std::array<uint64_t, 2> recorded =
      journal == state.image->files.end() ? std::array<uint64_t, 2>{0, 0}
                                          : recorded_processed(journal->second);
  const bool mail_there =
      next.dir().exists("EASYPLEX.MSG") || next.dir().exists("EASYPLEX.SAV");
  std::string waited;
  const int status = run_pigeon(next, kAutoDelete, keys, &waited);
  std::string ended;
  if (status == -2) {
    ended = "the next run waited for a key: " + first_rows(waited);
  } else if (status != 0 && (mail_there || status != 1)) {
    ended = "the next run ended with status " + std::to_string(status) + ": " +
            first_rows(next.screen_text());
  }
  const DiskImage after = test_support::read_image({data});
  std::string mail;
  for (const char* name : {"EASYPLEX.MSG", "EASYPLEX.SAV"}) {
    auto left = after.files.find(data + "/" + name);
    if (left != after.files.end()) mail += left->second + "\n";
  }
  // A message may be filed twice where the journal's record of it did not
  // reach the disk, however the run ended.
  std::string found =
      census.problems(message_files(after, data), mail, recorded, false);
  if (!ended.empty()) found = ended + (found.empty() ? "" : "; " + found);
  return found;
}

struct RecordedRun {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> keys;
  // For the next run: a correspondent that asked to be stopped at still is.
  std::vector<std::string> next_keys;
};

TEST(CrashExplorerPigeon, EveryCrashStateKeepsEveryMessageWholeAndOnce) {
  const Mail mail = the_mail();
  const Census census = census_of(mail);
  const RecordedRun runs[] = {
      // Six message files, at most four open at a time: files are closed
      // for a slot and opened again.
      {"a whole run", {"/A", "/D", "/#4"}, {}, {}},
      // A message of a correspondent met before is stopped at: Bob's
      // second is filed, Cy's second quits the run, and the EasyPlex files
      // are replaced by what is left of them (three messages of
      // EASYPLEX.MSG, all of EASYPLEX.SAV).
      {"a quit part-way, delete",
       {"/A", "/M", "/D", "/#4"},
       {"Enter", "Alt-Q", "Enter"},
       {"Alt-S", "Alt-S", "Alt-S", "Alt-S", "Alt-S", "Alt-S"}},
  };
  for (const RecordedRun& run : runs) {
    SCOPED_TRACE(run.what);
    CrashExplorer explorer;
    set_up_mail(explorer.scenario(), mail);
    std::string waited;
    ASSERT_EQ(explorer.record([&](Scenario& s) {
      return run_pigeon(s, run.args, run.keys, &waited);
    }),
              0)
        << waited;
    test_support::ExplorerOptions bounded;
    bounded.max_points = 60;
    bounded.random_states = 3;
    const test_support::ExplorerOptions options =
        test_support::options_from_environment(bounded);
    test_support::ExplorerResult result =
        explorer.explore(options, [&](Scenario& next, const CrashState& state) {
          return next_run_problems(census, next, state, run.next_keys);
        });
    EXPECT_GT(result.states, result.points);
    EXPECT_TRUE(result.failures.empty())
        << result.summary(options.shown_failures);
  }
}

}  // namespace
}  // namespace merger
