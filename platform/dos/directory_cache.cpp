#include "platform/dos/directory_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/dos/dos_name.h"

namespace dos {

namespace {

// The length of a search form: 8 + 3 characters.
constexpr size_t kFormBytes = 11;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

DirectoryStamp stamp_from(const struct stat& st) {
  return DirectoryStamp{static_cast<uint64_t>(st.st_dev),
                        static_cast<uint64_t>(st.st_ino),
                        static_cast<int64_t>(st.st_mtim.tv_sec),
                        static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

// The stamp of the directory at host path dir; false with errno set.
bool stamp_of(const std::string& dir, DirectoryStamp* out) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return false;
  *out = stamp_from(st);
  return true;
}

}  // namespace

bool DirectoryStamp::operator==(const DirectoryStamp& other) const {
  return device == other.device && inode == other.inode &&
         seconds == other.seconds && nanoseconds == other.nanoseconds;
}

DirectoryCache::FormKey DirectoryCache::form_key(std::string_view form,
                                                 FormKey* mask) {
  FormKey key;
  FormKey keep;
  constexpr size_t kHighBytes = 8;
  for (size_t i = 0; i < kFormBytes; ++i) {
    const bool fixed = i < form.size() && form[i] != '?';
    const uint64_t byte =
        i < form.size() ? static_cast<unsigned char>(form[i]) : 0;
    const uint64_t kept = fixed ? 0xFF : 0;
    if (i < kHighBytes) {
      const int shift = static_cast<int>(8 * (kHighBytes - 1 - i));
      key.high |= byte << shift;
      keep.high |= kept << shift;
    } else {
      const int shift = static_cast<int>(8 * (kFormBytes - 1 - i));
      key.low |= static_cast<uint32_t>(byte << shift);
      keep.low |= static_cast<uint32_t>(kept << shift);
    }
  }
  if (mask) *mask = keep;
  return key;
}

DirectoryCache::Listing::Listing()
    : pool(std::make_unique<std::pmr::monotonic_buffer_resource>()),
      first_by_upper(pool.get()),
      by_search_form(pool.get()) {}

void DirectoryCache::take(Listing* listing, const std::string& name,
                          std::string upper) {
  auto [known, inserted] =
      listing->first_by_upper.try_emplace(std::move(upper), name);
  if (!inserted && name < known->second) known->second = name;
  list_dos_name(listing, name);
}

void DirectoryCache::list_dos_name(Listing* listing, const std::string& name) {
  char form[kSearchFormLength];
  if (!valid_name_search_form(name, form)) return;
  CompactEntry entry;
  entry.form = form_key(std::string_view(form, sizeof form));
  entry.length = static_cast<uint8_t>(name.size());
  name.copy(entry.host_name, sizeof entry.host_name);
  listing->by_search_form.emplace(
      entry.form, static_cast<uint32_t>(listing->dos_entries.size()));
  listing->dos_entries.push_back(entry);
}

bool DirectoryCache::read(const std::string& dir, Listing* out) {
  // Marked before the entries are read, as the stamp is taken, so that a
  // change made while they are read moves the mark on.
  out->marked = watch_ && watch_->names_mark(dir, &out->mark);
  std::unique_ptr<DIR, DirCloser> handle(opendir(dir.c_str()));
  if (!handle) return false;
  // The stamp is taken before the entries, so a change made while they are
  // read gives the directory a newer one and the next use reads it again.
  struct stat st;
  if (fstat(dirfd(handle.get()), &st) != 0) return false;
  out->stamp = stamp_from(st);
  while (dirent* entry = readdir(handle.get())) {
    std::string name = entry->d_name;
    take(out, name, dos_upper(name));
  }
  return true;
}

// A listing still as its stamp says is marked from then on where the
// watch has come to watch its directory: the mark is taken before the
// stamp is checked, so that what changes after the check moves it on.
bool DirectoryCache::still_as_stamped(const std::string& dir,
                                      Listing* listing) {
  DirectoryWatch::NamesMark mark;
  const bool can_mark = watch_ && watch_->names_mark(dir, &mark);
  DirectoryStamp now;
  if (!stamp_of(dir, &now) || !(listing->stamp == now)) return false;
  if (can_mark) {
    listing->marked = true;
    listing->mark = mark;
  }
  return true;
}

bool DirectoryCache::is_current(const std::string& dir, Listing* listing) {
  if (!listing->marked) return still_as_stamped(dir, listing);
  DirectoryWatch::NamesMark now;
  return watch_->names_mark(dir, &now) && now == listing->mark;
}

DirectoryCache::Listing* DirectoryCache::listing(const std::string& dir) {
  DirectoryStamp now;
  auto known = listings_.find(dir);
  if (keep_listings_ && known != listings_.end() && !known->second.stale &&
      is_current(dir, &known->second)) {
    return &known->second;
  }
  if (stamp_of(dir, &now)) {
    Listing fresh;
    if (read(dir, &fresh)) {
      if (known != listings_.end()) listings_.erase(known);
      return &listings_.emplace(dir, std::move(fresh)).first->second;
    }
  }
  int err = errno;
  listings_.erase(dir);
  errno = err;
  return nullptr;
}

DirectoryCache::Listing* DirectoryCache::current_listing(
    const std::string& dir) {
  auto known = listings_.find(dir);
  if (!keep_listings_ || known == listings_.end() || known->second.stale) {
    return nullptr;
  }
  return is_current(dir, &known->second) ? &known->second : nullptr;
}

std::string DirectoryCache::find_entry(const std::string& dir,
                                       const std::string& name,
                                       bool* is_directory) {
  ++names_looked_up_;
  struct stat st;
  auto found = [&](const std::string& host_name) {
    if (is_directory) *is_directory = S_ISDIR(st.st_mode);
    return host_name;
  };
  const std::string upper = dos_upper(name);
  // A listing read before and still current answers for a name it has no
  // entry for, in any case, without asking the host: looking up a name
  // about to be created costs one stat of the directory. A listing is not
  // read for this alone, so a name that exists exactly costs one lstat.
  Listing* entries = current_listing(dir);
  if (entries && entries->first_by_upper.count(upper) == 0) {
    errno = ENOENT;
    return "";
  }
  if (lstat((dir + name).c_str(), &st) == 0) return found(name);
  if (errno != ENOENT) return "";
  // A twin that vanished behind the listing's back: read once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!entries) entries = listing(dir);
    if (!entries) {
      if (errno == ENOENT) errno = ENOTDIR;
      return "";
    }
    auto twin = entries->first_by_upper.find(upper);
    if (twin == entries->first_by_upper.end()) break;
    std::string host_name = twin->second;
    if (lstat((dir + host_name).c_str(), &st) == 0) return found(host_name);
    // Something other than absence is for the open that follows to report.
    if (errno != ENOENT) {
      if (is_directory) *is_directory = false;
      return host_name;
    }
    entries->stale = true;
    entries = nullptr;
  }
  errno = ENOENT;
  return "";
}

bool DirectoryCache::matching_entries(const std::string& dir,
                                      const std::string& pattern_form,
                                      std::vector<DosEntry>* out) {
  out->clear();
  Listing* entries = listing(dir);
  if (!entries) return false;
  const std::vector<CompactEntry>& all = entries->dos_entries;
  FormKey mask;
  const FormKey pattern = form_key(pattern_form, &mask);
  auto matches = [&](const FormKey& form) {
    return (form.high & mask.high) == (pattern.high & mask.high) &&
           (form.low & mask.low) == (pattern.low & mask.low);
  };
  auto give = [out](const CompactEntry& entry) {
    std::string host_name(entry.host_name, entry.length);
    std::string search_form = dos_search_form(host_name);
    std::string dos_name = dos_upper(host_name);
    out->push_back(DosEntry{std::move(host_name), std::move(dos_name),
                            std::move(search_form)});
  };
  const size_t fixed = std::min(pattern_form.find('?'), pattern_form.size());
  if (fixed == 0) {
    for (const CompactEntry& entry : all) {
      if (matches(entry.form)) give(entry);
    }
    return true;
  }
  // A pattern without wildcards matches the entries of one name only; when
  // the directory holds no name equal to it ignoring case, there are none.
  if (fixed == pattern_form.size() &&
      entries->first_by_upper.count(name_of_search_form(pattern_form)) == 0) {
    return true;
  }
  // The forms that begin with the fixed bytes lie between the key of those
  // bytes followed by the lowest bytes and the key of them followed by the
  // highest.
  const std::string prefix = pattern_form.substr(0, fixed);
  const FormKey first = form_key(prefix);
  const FormKey last = form_key(prefix + std::string(kFormBytes, '\xFF'));
  std::vector<uint32_t> places;
  for (auto at = entries->by_search_form.lower_bound(first);
       at != entries->by_search_form.end() && !(last < at->first); ++at) {
    if (matches(at->first)) places.push_back(at->second);
  }
  std::sort(places.begin(), places.end());
  for (uint32_t place : places) give(all[place]);
  return true;
}

void DirectoryCache::refresh(const std::string& dir) {
  auto known = listings_.find(dir);
  if (known != listings_.end()) known->second.stale = true;
}

void DirectoryCache::added(const std::string& dir, const std::string& name) {
  auto known = listings_.find(dir);
  if (known == listings_.end() || known->second.stale) return;
  Listing& entries = known->second;
  // A marked listing stays marked: the watch expected the name. Another
  // takes the directory's new time.
  DirectoryStamp now;
  if (!entries.marked &&
      (!stamp_of(dir, &now) || now.device != entries.stamp.device ||
       now.inode != entries.stamp.inode)) {
    listings_.erase(known);
    return;
  }
  // A twin already listed means the directory changed in ways the listing
  // cannot tell; it is read again instead.
  if (!entries.first_by_upper.try_emplace(dos_upper(name), name).second) {
    entries.stale = true;
    return;
  }
  if (!entries.marked) entries.stamp = now;
  list_dos_name(&entries, name);
}

void DirectoryCache::forget(const std::string& dir) { listings_.erase(dir); }

}  // namespace dos
