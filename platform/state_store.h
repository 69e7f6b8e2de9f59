// Files a program keeps for itself outside the data directory, in its own
// folder of the host's state directory ($XDG_STATE_HOME/PROGRAM, by default
// ~/.local/state/PROGRAM). Names are plain host file names in that folder.
// Program code reaches them only through this interface, so that tests give
// a program a folder of their own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/dos/status.h"

namespace platform {

// A state file open for adding bytes at its end.
class StateAppender {
 public:
  virtual ~StateAppender() = default;
  // Hands all n bytes to the operating system in one write call; nothing is
  // forced to the disk.
  virtual dos::Status append(const void* data, size_t n) = 0;
  // Forces what was appended to the disk.
  virtual dos::Status sync() = 0;
};

// A lock held on a name of the state folder until it is destroyed; the
// operating system lets it go when the process ends, however it ends.
class StateLock {
 public:
  virtual ~StateLock() = default;
};

class StateStore {
 public:
  virtual ~StateStore() = default;

  // False when the host gives the program no state folder (neither
  // XDG_STATE_HOME nor HOME is set); every other call then fails.
  virtual bool available() const = 0;
  // The whole file; a missing one is "not found", and one that is not a
  // regular file (a pipe, a device, a link) is refused with error 5 without
  // being read.
  virtual dos::Status read(const std::string& name, std::string* bytes) = 0;
  // Opens name for appending, creating the folder and the file when they
  // are missing.
  virtual dos::Status open_append(const std::string& name,
                                  std::unique_ptr<StateAppender>* file) = 0;
  // Creates name empty (replacing an earlier one) and opens it for appending.
  virtual dos::Status create(const std::string& name,
                             std::unique_ptr<StateAppender>* file) = 0;
  virtual dos::Status remove(const std::string& name) = 0;
  // Renames within the folder; an existing target is replaced in one step.
  virtual dos::Status rename(const std::string& from,
                             const std::string& to) = 0;
  // Forces the folder's names (files made, renamed and removed) to the disk.
  virtual dos::Status sync_folder() = 0;
  // Takes the exclusive lock of name (a file of the folder, made when
  // missing) for as long as *held lives; error 32 when another process
  // holds it. The lock does not stop a process that does not ask for it.
  virtual dos::Status lock(const std::string& name,
                           std::unique_ptr<StateLock>* held) = 0;
};

}  // namespace platform
