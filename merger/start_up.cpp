#include "merger/start_up.h"

#include <new>

#include "merger/console/console.h"
#include "merger/console/fatal_error.h"
#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/journal_resume.h"
#include "merger/merge/remainder.h"
#include "merger/reading/easyplex_files.h"
#include "merger/run/merge_steps.h"
#include "merger/screen/ask.h"
#include "merger/screen/fatal_error.h"
#include "merger/screen/main_screen.h"
#include "merger/screen/usage.h"
#include "merger/settings/options.h"
#include "merger/settings/settings.h"

namespace merger {
namespace {

constexpr const char* kReserveFile = "PIGEON.TMP";

// The exit action: once PIGEON.TMP was created, every way out of the run
// closes it and deletes it from the EasyPlex directory.
class ReserveFileGuard {
 public:
  explicit ReserveFileGuard(Run& run) : run_(run) {}
  ~ReserveFileGuard() {
    run_.inputs.reserve_stream.reset();
    file_remove(run_.host.files, run_.settings.easyplex_dir, kReserveFile);
  }
  ReserveFileGuard(const ReserveFileGuard&) = delete;
  ReserveFileGuard& operator=(const ReserveFileGuard&) = delete;

 private:
  Run& run_;
};

void read_settings(Run& run, const std::vector<std::string>& args) {
  if (apply_option_sources(run.settings, run.host.env, args) ==
      OptionsOutcome::kUsage) {
    show_usage(run);
  }
  std::string notice;
  std::string failure = prepare_settings(run.settings, run.host.files, &notice);
  // Held until the terminal is given back, as every line on host.err.
  if (!notice.empty()) run.host.err << notice << "\n";
  if (!failure.empty()) fatal_error(run, "%s", failure.c_str());
}

// An EasyPlex file is absent only when DOS says it is not there. One that
// is there but cannot be opened ends the run before anything is written:
// taken for absent, its mail would be deleted or cut away at the end.
std::unique_ptr<Stream> open_easyplex_file(Run& run, const char* name) {
  dos::Status status;
  std::unique_ptr<Stream> stream =
      file_open(run.host.files, run.settings.easyplex_dir, name, "rb", &status);
  if (!stream && !status.not_found()) {
    fatal_error(run, "error %d opening %s", status.error, name);
  }
  return stream;
}

void open_easyplex_files(Run& run) {
  run.inputs.msg_stream = open_easyplex_file(run, kMsgFile);
  run.inputs.sav_stream = open_easyplex_file(run, kSavFile);
  if (!run.inputs.msg_stream && !run.inputs.sav_stream) {
    fatal_error(run, "%s and %s not found", kMsgFile, kSavFile);
  }
  run.inputs.msg_slot.stream = run.inputs.msg_stream.get();
  run.inputs.sav_slot.stream = run.inputs.sav_stream.get();
  run.inputs.sav_slot.from_sav = true;
}

void open_reserve_file(Run& run) {
  dos::Status status;
  run.inputs.reserve_stream = file_open(
      run.host.files, run.settings.easyplex_dir, kReserveFile, "wb", &status);
  if (!run.inputs.reserve_stream) {
    fatal_error(run, "error %d opening temp file", status.error);
  }
}

void allocate_buffers(Run& run) {
  try {
    for (Slot* slot :
         {&run.inputs.msg_slot, &run.inputs.sav_slot, &run.inputs.check_slot}) {
      slot->text.reserve(kTextBufferSize);
      slot->lookahead.reserve(kLookaheadSize);
    }
  } catch (const std::bad_alloc&) {
    fatal_error(run, "not enough memory");
  }
}

void create_tables(Run& run) {
  tbl_init(0, 0, table_error_handler);
  run.correspondents.ppn_table = tbl_create(10, 1, kTblText, 1, 64);
  run.correspondents.kill_table = tbl_create(10, 1, kTblText, 0);
  run.correspondents.file_table = tbl_create(10, 1, kTblText, 1, kTblAddress);
  if (!run.correspondents.ppn_table || !run.correspondents.kill_table ||
      !run.correspondents.file_table) {
    fatal_error(run, "can't create table");
  }
}

// Every message from next_message is decided, written when the decision
// says so, counted and consumed; a quit leaves the message that was being
// decided pending for the end of run.
void merge_loop(Run& run) {
  while (Slot* slot = next_message(run)) {
    const MessageDecision decision = decide_message(run, *slot);
    if (decision.write) {
      write_message(run, *slot, decision);
    } else if (run.quit_requested) {
      return;
    }
    // The one place where a message and what was decided at it are
    // recorded: the decisions count from its processing on.
    run.journal.processed(*slot, decision, run.counters.no_ppn_counter);
    show_counters(run);
    slot->text.clear();
  }
}

JournalHost journal_host(Run& run) {
  return {run.host.state,
          run.host.files,
          run.settings.easyplex_dir,
          run.settings.message_dir,
          run.host.err,
          [&run](const char* format, int error, const std::string& name) {
            fatal_error(run, format, error, name.c_str());
          }};
}

// What the journal did at the start stays on the screen until a key is
// pressed, where the user may be there to press one; an automatic run, and
// every run, also tells it on standard error once the terminal is given back.
void show_journal_notice(Run& run) {
  const std::string& notice = run.journal.notice();
  if (notice.empty()) return;
  if (run.settings.autoname) {
    show_progress(run, notice);
  } else {
    ask(run, "%s\r\n  Press any key to go on.", notice.c_str());
  }
}

void run_steps(Run& run, const std::vector<std::string>& args) {
  read_settings(run, args);
  run.ensure_console();
  lock_easyplex_directory(run);
  open_easyplex_files(run);
  open_reserve_file(run);
  ReserveFileGuard exit_action(run);
  remove_scratch_remainders(run);
  allocate_buffers(run);
  create_tables(run);
  start_journal(run);
  draw_main_screen(run);
  show_journal_notice(run);
  merge_loop(run);
  end_of_run(run);
  run.journal.finish();
  say_farewell(run);
  restore_bottom_line(run);
}

}  // namespace

void lock_easyplex_directory(Run& run) {
  std::string holder;
  if (!run.journal.lock(journal_host(run), &holder)) {
    fatal_error(run, "%s is in use by another pigeon run", holder.c_str());
  }
}

void start_journal(Run& run) {
  run.journal.start(journal_host(run),
                    [&run](const std::string& bytes, JournalState* state) {
                      return take_over_journal(run, bytes, state);
                    });
}

void run_merger(Run& run, const std::vector<std::string>& args) {
  try {
    run_steps(run, args);
  } catch (const FatalError& error) {
    report_fatal(run, error.what());
  }
}

}  // namespace merger
