/*
 * Sets up the real surroundings of a program, runs it and puts everything back. Signal handling
 * comes first, then the environment, clock, terminal, output streams and file system, and last the
 * screen, which may fail. Text the program writes while the terminal is in use is held in memory
 * and comes out after the terminal has been stopped, followed by the host's own messages.
 * Exceptions derived from std::exception become an exit status and, except for ProgramExit, a line
 * on standard error.
 */
#include "platform/real_host.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include "platform/dos/clock.h"
#include "platform/dos/drive_inference.h"
#include "platform/dos/held_files.h"
#include "platform/dos/interrupt_check.h"
#include "platform/dos/posix_file_system.h"
#include "platform/pc/screen.h"
#include "platform/posix_state_store.h"
#include "platform/signals.h"
#include "platform/terminal/curses_terminal.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace platform {
namespace {

// An output stream for the program's few lines on standard output or
// error: held back while the terminal is the program's screen, written as
// soon as the terminal has been given back.
class HeldOutput : public std::streambuf {
 public:
  HeldOutput(const pc::Terminal& terminal, std::FILE* file)
      : terminal_(terminal), file_(file) {}

  // Writes what is held, whether the terminal is free or not.
  void release() {
    if (held_.empty()) return;
    std::fwrite(held_.data(), 1, held_.size(), file_);
    std::fflush(file_);
    held_.clear();
  }

 protected:
  // The buffer never gets a put area, so each single character arrives here. An eof argument
  // carries no character and only asks for a release.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) held_ += traits_type::to_char_type(c);
    release_when_free();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    held_.append(s, size_t(n));
    release_when_free();
    return n;
  }
  // While the terminal is in use a flush leaves the text held and still reports success, so
  // std::flush or std::endl cannot write across the screen.
  int sync() override {
    release_when_free();
    return 0;
  }

 private:
  void release_when_free() {
    if (!terminal_.started()) release();
  }

  const pc::Terminal& terminal_;
  std::FILE* file_;
  std::string held_;
};

Environment process_environment() {
  Environment env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    // Splits at the first "=", so "A=b=c" gives A the value "b=c"; an entry without "=" is
    // skipped.
    if (eq == std::string::npos) continue;
    env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return env;
}

std::string value_of(const Environment& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

}  // namespace

int run_on_real_host(const std::function<int(Host&)>& program,
                     const char* program_name) {
  install_signal_handlers();
  dos::HeldFiles::raise_limit_for_this_process();
  dos::set_interrupt_check(&throw_if_interrupted);
  Environment env = process_environment();
  dos::SteadyClock clock;
  // The key that quits a terminal too small for the screen ends the
  // program as SIGTERM does: the run keeps what it would keep then.
  term::CursesTerminal terminal(!value_of(env, "NO_COLOR").empty(),
                                &throw_if_interrupted,
                                [] { end_as_if_signalled(SIGTERM); });
  HeldOutput out_buffer(terminal, stdout);
  HeldOutput err_buffer(terminal, stderr);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  // Filled inside the try block because building a Screen asks the terminal for its adapter, which
  // may throw. It is declared out here so that it can still be stopped afterwards.
  std::optional<pc::Screen> screen;
  // What the host itself says, once the terminal is given back.
  std::string failure;
  int status = 0;
  dos::PosixFileSystem files(
      "", value_of(env, "DOS_DRIVES"),
      dos::path_cache_from(value_of(env, "DOS_PATH_CACHE")));
  try {
    PosixStateStore state(state_folder(env, program_name));
    screen.emplace(terminal, clock);
    Host host{env, files, clock, *screen, out, err, state};
    status = program(host);
  } catch (const ProgramExit& e) {
    status = e.status();
  } catch (const pc::TerminalUnavailable& e) {
    failure = std::string(program_name) +
              ": cannot use the terminal: " + e.what() + "\n";
    status = 2;
  } catch (const std::exception& e) {
    failure = std::string(program_name) + ": " + e.what() + "\n";
    status = 1;
  }
  // The screen knows which end picture the program asked for. Without a screen the terminal may or
  // may not have been started, and stop() is harmless either way.
  if (screen) {
    screen->stop(screen->end_picture());
  } else {
    terminal.stop(pc::EndPicture::kKeep);
  }
  out.flush();
  err.flush();
  // The flushes above write only when the terminal counts as stopped; these calls write whatever
  // is left in any case.
  out_buffer.release();
  err_buffer.release();
  // Asked only now because the guess and the unmapped path come from the program's own file calls.
  // They are added after a failure message, so that one comes first.
  if (std::optional<dos::DriveMapping> guess = files.guessed_directory()) {
    failure += std::string(program_name) + ": " +
               dos::guessed_directory_note(*guess) + "\n";
  }
  std::string hint = dos::unmapped_path_hint(files.unmapped_path());
  if (!hint.empty()) failure += std::string(program_name) + ": " + hint + "\n";
  if (!failure.empty()) {
    std::fputs(failure.c_str(), stderr);
    std::fflush(stderr);
  }
  dos::set_interrupt_check(nullptr);
  restore_signal_handlers();
  return status;
}

int run_on_real_host(const std::vector<std::string>& args,
                     const ProgramInfo& info,
                     const std::function<int(Host&)>& program) {
  // No terminal has been taken over at this point, so the answer goes straight to the standard
  // streams without being held back.
  if (std::optional<int> status =
          answer_info_request(args, info, std::cout, std::cerr)) {
    return *status;
  }
  return run_on_real_host(program, info.name.c_str());
}

}  // namespace platform
