// Host directory listings, read once and used again while the directory
// stays the same, so that looking names up ignoring case and searching by
// wildcard cost a lookup instead of a read of the whole directory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/directory_watch.h"

namespace dos {

// One entry of a listing whose host name is a valid DOS 8.3 name.
struct DosEntry {
  std::string host_name;    // as the directory holds it
  std::string dos_name;     // upper-cased
  std::string search_form;  // dos_search_form of the name
};

// One state of a host directory: which directory it is, and when it last
// changed.
struct DirectoryStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  bool operator==(const DirectoryStamp& other) const;
};

// Every listing is checked on each use with one stat of its directory: a
// directory whose inode or modification time changed is read again. So a
// change made by anyone else is seen at the next use, provided the host
// gives the directory a new modification time for it. The owner reports its
// own new entries (added) and drops a listing (forget) after removing or
// renaming in it; a change by someone else in the moment between the
// owner's own change and its report goes unseen until the directory
// changes again. What a listing says exists may have vanished: callers
// check with the host, and reread (refresh) when it has.
//
// A listing of a directory that a DirectoryWatch watches for its entries
// is checked through the watch instead, which costs less than a stat and
// sees every change, in the same second or not: the owner announces its
// own new entries to the watch (expect_entry) before it makes them.
//
// Directories are host paths ending in "/".
class DirectoryCache {
 public:
  // keep_listings false reads a directory afresh at every use, and no
  // listing answers for an absent name. watch (when given) outlives the
  // cache.
  explicit DirectoryCache(bool keep_listings = true,
                          DirectoryWatch* watch = nullptr)
      : keep_listings_(keep_listings), watch_(watch) {}

  // Finds name in dir: the exact entry when it exists, else the entry equal
  // to it ignoring case, the first in byte order among several. Returns the
  // host name, or the empty text with errno set: ENOENT when dir has no such
  // entry, ENOTDIR when dir itself is missing, the host's errno otherwise.
  // *is_directory (when given) tells whether the entry found is a directory
  // itself, not a link to one. A listing kept from before that is still
  // current and holds no entry equal to name ignoring case answers ENOENT
  // without asking the host about the name.
  std::string find_entry(const std::string& dir, const std::string& name,
                         bool* is_directory = nullptr);

  // The entries of dir with valid DOS names whose search forms match
  // pattern_form (made by dos_search_form), in directory order (names added
  // since the directory was read come last). False with errno set when dir
  // cannot be read.
  bool matching_entries(const std::string& dir, const std::string& pattern_form,
                        std::vector<DosEntry>* out);

  // Reads dir again at its next use, whatever its modification time says.
  void refresh(const std::string& dir);

  // The owner has just made name in dir; the listing takes it in and the
  // directory's new modification time.
  void added(const std::string& dir, const std::string& name);

  // Drops the listing of dir.
  void forget(const std::string& dir);

  // How many names find_entry has looked up: what a path kept from an
  // earlier look-up saves.
  uint64_t names_looked_up() const { return names_looked_up_; }

 private:
  // A search form as two numbers that order as its 11 bytes do, so that
  // comparing and matching forms costs a few integer operations.
  struct FormKey {
    uint64_t high = 0;  // bytes 0 to 7, the first the most significant
    uint32_t low = 0;   // bytes 8 to 10
    bool operator<(const FormKey& other) const {
      return high < other.high || (high == other.high && low < other.low);
    }
  };
  // An entry with a valid DOS name, which has at most 12 characters: held
  // without a string of its own, so that listing a name allocates nothing
  // for it and the entries move as plain bytes when their vector grows.
  struct CompactEntry {
    FormKey form;
    uint8_t length = 0;
    char host_name[12];
  };
  struct Listing {
    Listing();
    Listing(Listing&&) = default;
    // The tables' nodes live in pool, which only a whole listing moves.
    Listing& operator=(Listing&&) = delete;

    // A listing only grows until it is dropped whole, so the nodes of its
    // tables come from a pool of its own, freed with it: taking a name in
    // costs no call to the heap for them.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> pool;
    DirectoryStamp stamp;
    // The watch's mark of the directory when it was read, when the watch
    // watches it (see DirectoryWatch::names_mark).
    bool marked = false;
    DirectoryWatch::NamesMark mark;
    bool stale = false;  // read again at the next use
    // ASCII-upper-cased name to the entry first in byte order among those
    // that differ from it only by case.
    std::pmr::unordered_map<std::string, std::string> first_by_upper;
    std::vector<CompactEntry> dos_entries;
    // Search form to place in dos_entries, so that a pattern whose first
    // characters are fixed looks at the entries that begin with them only.
    std::pmr::multimap<FormKey, uint32_t> by_search_form;
  };

  // The listing of dir when one is kept and the directory has not changed
  // since; null otherwise, without reading.
  Listing* current_listing(const std::string& dir);
  // The valid listing of dir, read when needed; null with errno set.
  Listing* listing(const std::string& dir);
  // Reads dir whole; false with errno set when the host refuses.
  bool read(const std::string& dir, Listing* out);
  // For a listing not marked: whether its directory still has the stamp it
  // was read with (and the listing marked, when the watch can).
  bool still_as_stamped(const std::string& dir, Listing* listing);
  // Whether a listing kept is still what its directory holds: by the
  // watch's mark when it is marked, else by its stamp.
  bool is_current(const std::string& dir, Listing* listing);
  // Lists name, whose dos_upper is upper.
  static void take(Listing* listing, const std::string& name,
                   std::string upper);
  // Lists name among the DOS entries when it is a valid DOS name.
  static void list_dos_name(Listing* listing, const std::string& name);
  // The key of a search form; with mask set, the mask that keeps the bytes
  // a pattern fixes (those that are not "?") and clears the rest.
  static FormKey form_key(std::string_view form, FormKey* mask = nullptr);

  bool keep_listings_;
  DirectoryWatch* watch_;
  uint64_t names_looked_up_ = 0;
  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace dos
