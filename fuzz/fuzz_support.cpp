/*
 * Supplies what the fuzz targets have in common. Raw input goes through bytes_of or fields_of to
 * become strings, a target runs its parser on a MemoryHost or GleanerOnHost, and expect turns a
 * broken rule into an abort. The state store refuses each operation with the same path error, so
 * nothing a parser does through it can outlast one input.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "marker/state/catalogue.h"

namespace fuzz {

namespace {

dos::Status no_state_folder() { return dos::Status::Error(dos::kPathNotFound); }

}  // namespace

dos::Status NoStateStore::read(const std::string&, std::string*) {
  return no_state_folder();
}
dos::Status NoStateStore::open_append(
    const std::string&, std::unique_ptr<platform::StateAppender>*) {
  return no_state_folder();
}
dos::Status NoStateStore::create(const std::string&,
                                 std::unique_ptr<platform::StateAppender>*) {
  return no_state_folder();
}
dos::Status NoStateStore::remove(const std::string&) {
  return no_state_folder();
}
dos::Status NoStateStore::rename(const std::string&, const std::string&) {
  return no_state_folder();
}

dos::Status NoStateStore::sync_folder() {
  return dos::Status::Error(dos::kPathNotFound);
}

dos::Status NoStateStore::lock(const std::string&,
                               std::unique_ptr<platform::StateLock>*) {
  return dos::Status::Error(dos::kPathNotFound);
}

// Members are built in declaration order, so terminal_ and clock_ exist before screen_ takes them,
// and host_ must stay declared last.
MemoryHost::MemoryHost()
    : screen_(terminal_, clock_), host_{env_, files_, clock_, screen_,
                                        out_, err_,   state_} {}

std::string bytes_of(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> fields_of(const uint8_t* data, size_t size) {
  std::vector<std::string> fields;
  if (size == 0) return fields;
  std::string input = bytes_of(data, size);
  size_t at = 0;
  // For "\n\nx" the loop pushes two empty fields and leaves at = 2.
  for (size_t lf; (lf = input.find('\n', at)) != std::string::npos; at = lf + 1)
    fields.push_back(input.substr(at, lf - at));
  // After a final LF, at equals input.size(), where substr is still valid and gives the empty last
  // field.
  fields.push_back(input.substr(at));
  return fields;
}

std::optional<std::string> field_at(const std::vector<std::string>& fields,
                                    size_t index) {
  if (index >= fields.size()) return std::nullopt;
  return fields[index];
}

void expect(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  // Unlike assert, this also stops builds that define NDEBUG.
  std::abort();
}

// memory is declared before gleaner, so the host is ready here and is destroyed after the gleaner
// that uses it.
GleanerOnHost::GleanerOnHost()
    : gleaner(std::make_unique<marker::Gleaner>(memory.host())) {
  marker::Gleaner& gl = *gleaner;
  marker::build_catalogue(gl);
  gl.settings.prefs_path = "GLEANER.GLN";
  gl.forum.name = "TEST";
  gl.forum.qsn_path = "TEST.QSN";
  gl.forum.msg_path = "TEST.MSG";
  gl.forum.history_path = "TEST.GLN";
  gl.forum.mark_path = "TEST.MRK";
}

}  // namespace fuzz
