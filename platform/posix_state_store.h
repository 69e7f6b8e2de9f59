// The state store on the host's own file system.
#pragma once

#include <string>

#include "platform/host.h"
#include "platform/state_store.h"

namespace platform {

// The program's state folder as the environment gives it:
// $XDG_STATE_HOME/program when XDG_STATE_HOME holds an absolute path, else
// $HOME/.local/state/program; empty when neither is set.
std::string state_folder(const Environment& env, const std::string& program);

class PosixStateStore : public StateStore {
 public:
  // folder: the state folder (may be empty: no store).
  explicit PosixStateStore(std::string folder);

  bool available() const override { return !folder_.empty(); }
  dos::Status read(const std::string& name, std::string* bytes) override;
  dos::Status open_append(const std::string& name,
                          std::unique_ptr<StateAppender>* file) override;
  dos::Status create(const std::string& name,
                     std::unique_ptr<StateAppender>* file) override;
  dos::Status remove(const std::string& name) override;
  dos::Status rename(const std::string& from, const std::string& to) override;
  dos::Status sync_folder() override;
  dos::Status lock(const std::string& name,
                   std::unique_ptr<StateLock>* held) override;

 private:
  dos::Status open_for_append(const std::string& name, int extra_flags,
                              std::unique_ptr<StateAppender>* file);
  std::string path_of(const std::string& name) const;

  std::string folder_;
};

}  // namespace platform
