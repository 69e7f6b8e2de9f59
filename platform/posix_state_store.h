// The state store on the host's own file system.
#pragma once

#include <string>

#include "platform/dos/directory_cache.h"
#include "platform/dos/dos_path.h"
#include "platform/host.h"
#include "platform/state_store.h"

namespace platform {

// The program's state folder as the environment gives it:
// $XDG_STATE_HOME/program when XDG_STATE_HOME holds an absolute path, else
// $HOME/.local/state/program; empty when neither is set.
std::string state_folder(const Environment& env, const std::string& program);

class PosixStateStore : public StateStore {
 public:
  // folder: the state folder (may be empty: no store). current_dir_host_path
  // and dos_drives_text as for the program's dos::PosixFileSystem, so that
  // host_directory finds what the file system finds.
  PosixStateStore(std::string folder, const std::string& current_dir_host_path,
                  const std::string& dos_drives_text);

  bool available() const override { return !folder_.empty(); }
  dos::Status host_directory(const std::string& dos_dir,
                             std::string* host_path) override;
  dos::Status read(const std::string& name, std::string* bytes) override;
  dos::Status open_append(const std::string& name,
                          std::unique_ptr<StateAppender>* file) override;
  dos::Status create(const std::string& name,
                     std::unique_ptr<StateAppender>* file) override;
  dos::Status remove(const std::string& name) override;
  dos::Status rename(const std::string& from, const std::string& to) override;

 private:
  dos::Status open_for_append(const std::string& name, int extra_flags,
                              std::unique_ptr<StateAppender>* file);
  std::string path_of(const std::string& name) const;

  std::string folder_;
  std::string current_dir_;
  dos::DriveMap drives_;
  dos::DirectoryCache listings_;
};

}  // namespace platform
