// The real DOS file services, on a POSIX file system.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/directory_cache.h"
#include "platform/dos/directory_watch.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"
#include "platform/dos/held_files.h"
#include "platform/dos/known_paths.h"

namespace dos {

// A known DOS path (see KnownPaths) that a file was opened through, and
// the files held for the next opens of known paths (see HeldFiles).
struct OpenedThrough {
  std::shared_ptr<KnownPaths> paths;
  size_t place = KnownPaths::kNone;
  std::shared_ptr<HeldFiles> held;  // null with nothing held
  // The file's descriptor is the one held for the path: held again when
  // the file is let go, with the path's tail.
  bool holding = false;
  // The watch's count of writes to watched entries when the file was
  // opened (see DirectoryWatch::modifications).
  uint64_t modifications = 0;
};

// Whether a PosixFileSystem keeps what it learns of the host from one call
// to the next: directory listings, the host paths of DOS paths and of their
// directories, where the last write through a path ended. Off, every call
// finds its way afresh, so that a test suite run so shows that nothing
// depends on them.
enum class PathCache { kOn, kOff };

// kOff for "off" in any case, else kOn: the value of DOS_PATH_CACHE.
PathCache path_cache_from(const std::string& setting);

// Directory listings are kept between calls (see DirectoryCache), so that
// many look-ups in one large directory stay cheap; changes made by others
// are seen through each directory's modification time. Names that this
// object creates are listed after those the directory held when read. A
// file found once under the very names its DOS path gives is opened again
// there without a look-up while it stays there (see open); so is one whose
// directories the host holds under names of another case, as it holds
// those of a host path that a program upper-cased, while a DirectoryWatch
// tells that the look-up would find the same. The descriptor of a file
// opened to be written is held when the file is let go, and serves the next
// open of its path while the watch of its directory tells of no change to
// its name (see HeldFiles). The next file of a path looks first where
// the last write through it ended for its length (see PosixFile::size).
class PosixFileSystem : public FileSystem {
 public:
  // current_dir_host_path is the host directory that drive-less relative DOS
  // paths start from (made absolute against the process's working directory;
  // empty means that directory). dos_drives_text is the DOS_DRIVES value.
  PosixFileSystem(std::string current_dir_host_path,
                  std::string dos_drives_text, PathCache cache);
  // As above, with the setting of the process's DOS_PATH_CACHE, so that a
  // whole test suite can be run with the caches off.
  PosixFileSystem(std::string current_dir_host_path,
                  std::string dos_drives_text);
  ~PosixFileSystem() override;

  // kCreate makes new files with permissions 0644 (less the umask); an
  // existing file whose name differs only by case is truncated, not shadowed.
  // A directory where a file is expected is error 5.
  Status open(const std::string& path, OpenMode mode,
              std::unique_ptr<File>* file) override;
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) override;
  // Sees only regular files with valid 8.3 names, upper-cased. Of host names
  // that differ only by case, the one a later open finds is listed. A file
  // whose tail is held (see HeldFiles) is as long as its tail makes it, for
  // a pattern spelt as the path it was written through; the host's length
  // for another.
  Status find(const std::string& pattern,
              std::vector<FoundFile>* found) override;
  bool infer_drive(const std::string& found_in,
                   const std::string& named_dir) override;
  std::string unmapped_path() const override { return unmapped_path_; }
  std::optional<DriveMapping> guessed_directory() const override {
    return guessed_directory_;
  }
  Status host_directory(const std::string& dos_dir,
                        std::string* host_path) override;
  Status directory_identity(const std::string& dos_dir,
                            DirectoryIdentity* identity) override;
  Status sync_directory(const std::string& dos_dir) override;

  // How many names have been looked up in host directories.
  uint64_t names_looked_up() const { return listings_.names_looked_up(); }

 private:
  // The watch generation of a host directory that is not kept.
  static constexpr uint64_t kNotKept = ~uint64_t{0};

  // Notes the first path named while unmapped.
  Status parse(const std::string& path, DosPath* out);
  // *watch_generation (when given) receives that of the directory of the
  // path as kept (see kept_dirs_), or kNotKept. *now (when given) is the
  // watch's generation as the caller has just read it.
  Status host_path_of(const std::string& path, LastComponent last,
                      HostPath* host_path, uint64_t* watch_generation = nullptr,
                      const uint64_t* now = nullptr);
  // True when a directory kept in watch_generation still is where a fresh
  // look-up would lead; now as for host_path_of.
  bool still_holds(uint64_t watch_generation, const uint64_t* now = nullptr) {
    return watch_generation == 0 ||
           watch_generation == (now ? *now : watch_.generation());
  }
  // The generation to keep host_dir in, which a look-up of the directory
  // components of *parsed (less its last when it names a file) found with
  // HostPath::dir_watch_end watch_end; kNotKept when it cannot be kept.
  uint64_t keep_generation(DosPath* parsed, bool drop_last,
                           const std::string& host_dir, size_t watch_end);
  // A descriptor the host has just given.
  struct Opened {
    int fd = -1;
    bool reads_and_writes = false;
    uint64_t generation = 0;     // of the watch, read before the host was asked
    uint64_t modifications = 0;  // the watch's count then
    bool taken = false;          // the descriptor held for the path
  };
  // Makes the file of opened, just opened for the DOS path, which a look-up
  // found held under its very name in host_dir, kept in watch_generation:
  // the path becomes known there (see known_paths_).
  Status know_and_make_file(const std::string& path,
                            const std::string& host_dir,
                            uint64_t watch_generation, const Opened& opened,
                            OpenMode mode, std::unique_ptr<File>* file);
  // The lengths of the files found in the directory that dir_text names,
  // with the tails held for their paths.
  void add_tails(std::string_view dir_text,
                 std::vector<FoundFile>* found) const;
  // How a file of the known path at place, in host_dir, is opened through
  // it: with its descriptor held when let go where it can serve the next
  // open, which needs it to read and write and the file's entry watched.
  // Only a file opened to be read may fail to be made after this, and its
  // descriptor is never held.
  OpenedThrough through(size_t place, const std::string& host_dir,
                        const Opened& opened);

  std::string current_dir_;
  DriveMap drives_;
  const bool caching_;
  DirectoryCache listings_;
  DirectoryWatch watch_;
  std::string unmapped_path_;
  std::optional<DriveMapping> guessed_directory_;
  // The host directories that DOS paths lead through, keyed by the
  // directory part of the DOS path as given (up to its last separator or
  // drive colon): that text names the same directory for as long as this
  // object lives, since the current directory never changes and a mapping
  // is added only for DOS directories that no mapping reached, whose paths
  // were never found. One whose every component the host
  // holds under the very name the DOS path gives is kept in generation 0;
  // one found under names of another case, in the watch_ generation it was
  // found in.
  struct KeptDir {
    std::string host_dir;
    uint64_t watch_generation = 0;
  };
  std::map<std::string, KeptDir, std::less<>> kept_dirs_;
  // The DOS paths opened that the host holds under the very names they
  // give: opened again there without a look-up.
  std::shared_ptr<KnownPaths> known_paths_;
  // The descriptors of files let go, for the next opens of their known
  // paths; null with the caches off or where the process may hold none.
  std::shared_ptr<HeldFiles> held_;
  // The host directory of the path known last, for the next one to share.
  std::shared_ptr<const std::string> last_known_dir_;
  // The DOS path that the last call (a look-up in a kept directory) found
  // absent, and where it would be made; any other call forgets it.
  struct AbsentFile {
    std::string dos_path;  // empty when none
    HostPath host_path;
    uint64_t watch_generation = 0;  // that of its kept directory
  };
  AbsentFile just_absent_;
};

}  // namespace dos
