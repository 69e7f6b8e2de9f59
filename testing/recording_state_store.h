// A StateStore wrapper for tests that notes, in an OperationLog, every
// operation that changes the state folder or forces it to the disk, in the
// terms of the data directory's (see RecordingFileSystem): a create (which
// truncates), an open_append (a create when the file is missing), each
// append as a write at the file's end, syncs, renames, removes, the
// folder's sync and the file a lock makes. Only operations that succeeded
// are noted.
#pragma once

#include <memory>
#include <string>

#include "platform/state_store.h"
#include "testing/operation_log.h"

namespace test_support {

class RecordingStateStore : public platform::StateStore {
 public:
  // inner and log must outlive this object and every file opened through
  // it; folder is the host path of inner's folder.
  RecordingStateStore(platform::StateStore& inner, std::string folder,
                      OperationLog& log)
      : inner_(inner), folder_(std::move(folder)), log_(log) {}

  bool available() const override { return inner_.available(); }
  dos::Status read(const std::string& name, std::string* bytes) override {
    return inner_.read(name, bytes);
  }
  dos::Status open_append(
      const std::string& name,
      std::unique_ptr<platform::StateAppender>* file) override;
  dos::Status create(const std::string& name,
                     std::unique_ptr<platform::StateAppender>* file) override;
  dos::Status remove(const std::string& name) override;
  dos::Status rename(const std::string& from, const std::string& to) override;
  dos::Status sync_folder() override;
  dos::Status lock(const std::string& name,
                   std::unique_ptr<platform::StateLock>* held) override;

 private:
  std::string path_of(const std::string& name) const {
    return folder_ + "/" + name;
  }
  // Wraps *file, just opened as name with size bytes in it, and notes the
  // open (kind kCreate or kOpen).
  void wrap(const std::string& name, OpKind kind, int64_t size,
            std::unique_ptr<platform::StateAppender>* file);

  platform::StateStore& inner_;
  std::string folder_;
  OperationLog& log_;
};

}  // namespace test_support
