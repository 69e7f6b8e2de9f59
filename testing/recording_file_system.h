// A FileSystem wrapper for tests that notes, in an OperationLog, every
// operation that changes the disk or forces it there: creates, writes,
// truncates, syncs, renames, removes and directory syncs, each file named
// by its host path (the name the host holds it under, whatever case the
// DOS path gave). Opens of existing files are noted too, so that later
// operations on an open file are told apart from those on whatever file
// takes its name. Only operations that succeeded are noted.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "platform/dos/forwarding_file_system.h"
#include "testing/operation_log.h"

namespace test_support {

class RecordingFileSystem : public dos::ForwardingFileSystem {
 public:
  // inner and log must outlive this object and every file opened through
  // it; inner must have host paths (host_directory).
  RecordingFileSystem(dos::FileSystem& inner, OperationLog& log)
      : ForwardingFileSystem(inner), log_(log) {}

  dos::Status open(const std::string& path, dos::OpenMode mode,
                   std::unique_ptr<dos::File>* file) override;
  dos::Status remove(const std::string& path) override;
  dos::Status rename(const std::string& from, const std::string& to) override;
  dos::Status sync_directory(const std::string& dos_dir) override;

 private:
  // The host path of the file that the DOS path names now, or would name
  // once made: in its host directory, the entry of exactly that name, else
  // the first in byte order that equals it ignoring case, else the name as
  // given. Empty when its directory has no host path.
  std::string host_path_of(const std::string& dos_path);
  std::string host_directory_of(const std::string& dos_dir);

  OperationLog& log_;
  // Host directories by the DOS directory text that led to them: a text
  // names the same directory for as long as the inner file system lives.
  std::map<std::string, std::string> host_dirs_;
};

}  // namespace test_support
