/*
 * Turns the option values into the directories and names the run works with. prepare_settings
 * normalises the given directories, reads PARAMS.CIS through read_params_cis, and takes the data
 * directory and the first name from what that returns; prepare_merge_name comes last. The steps
 * change one Settings object in place, so a later step builds on the values an earlier one left.
 */
#include "merger/settings/settings.h"

#include <cctype>

#include "merger/console/file_routines.h"
#include "merger/naming/name_split.h"
#include "merger/reading/easyplex_files.h"
#include "platform/dos/ascii.h"
#include "platform/dos/dos_name.h"

namespace merger {
namespace {

constexpr size_t kParamsLineBuffer = 100;
constexpr int kDataDirLine = 14;
constexpr int kUserNameLine = 82;
constexpr size_t kMaxDirLength = 79;
constexpr size_t kMaxFirstName = 41;

// A line ends at a NUL byte, as the text it was always read into did; the
// line end, when there is one, is removed after that.
void strip_line_end(std::string& line) {
  size_t nul = line.find('\0');
  if (nul != std::string::npos) line.erase(nul);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

constexpr char kParamsFile[] = "PARAMS.CIS";

using dos::is_letter;

}  // namespace

bool read_params_cis(dos::FileSystem& fs, const std::string& dir,
                     ParamsLines* lines, std::string* failure, bool* no_dir) {
  *lines = ParamsLines{};
  std::string ignored;
  if (!failure) failure = &ignored;
  failure->clear();
  dos::Status status;
  std::unique_ptr<Stream> params =
      file_open(fs, dir, kParamsFile, "rb", &status);
  if (no_dir) *no_dir = !params && status.error == dos::kPathNotFound;
  if (!params) {
    // A missing file returns false with *failure empty, while a read error further down returns
    // true with *failure filled. Callers therefore have to test the text before the result.
    if (!status.not_found()) {
      *failure =
          "error " + std::to_string(status.error) + " opening " + kParamsFile;
    }
    return false;
  }
  std::string line;
  for (int number = 1; number <= kUserNameLine; ++number) {
    if (!params->read_line(&line, kParamsLineBuffer)) break;
    strip_line_end(line);
    if (number == kDataDirLine) lines->data_dir = line;
    if (number == kUserNameLine) lines->user_name = line;
  }
  if (params->error()) {
    *failure = "error " + std::to_string(params->dos_error()) + " reading " +
               kParamsFile;
  }
  params->close();
  return true;
}

std::string first_name_letters(const std::string& user_name) {
  std::string_view first, last;
  split_name(user_name, &first, &last, nullptr);
  std::string letters;
  for (char c : first) {
    if (!is_letter(c) || letters.size() == kMaxFirstName) break;
    letters += c;
  }
  return letters;
}

void prepare_merge_name(Settings& s) {
  s.merge = dos::dos_upper(s.merge);
  size_t cut = s.merge.rfind('\\');
  if (cut == std::string::npos) cut = s.merge.rfind(':');
  if (cut != std::string::npos) {
    s.message_dir = s.merge.substr(0, cut + 1);
    s.merge.erase(0, cut + 1);
  }
  if (s.merge.empty()) s.merge = "EASYPLEX";
  if (s.merge.find('.') == std::string::npos) s.merge += s.message_ext;
  // The name is upper case by now, so the comparison ignores case.
  std::string head = s.merge.substr(0, 12);
  if (head == kMsgFile || head == kSavFile) s.merge.back() = '2';
}

std::string prepare_settings(Settings& s, dos::FileSystem& fs,
                             std::string* notice) {
  // Kept as typed, for the notice.
  const std::string tappath_given = s.tappath;
  dir_normalize(s.tappath);
  dir_normalize(s.message_dir);
  ext_normalize(s.message_ext);
  ParamsLines params;
  std::string failure;
  bool no_dir = false;
  bool found = read_params_cis(fs, s.tappath, &params, &failure, &no_dir);
  if (notice) notice->clear();
  if (notice && no_dir && !tappath_given.empty()) {
    *notice = "TAPPATH names " + tappath_given +
              ", which does not exist; used the current directory";
  }
  if (!failure.empty()) return failure;
  if (found) {
    s.easyplex_dir = params.data_dir.substr(0, kMaxDirLength);
    // A data directory copied over from the PC still names its drive.
    fs.infer_drive(s.tappath, s.easyplex_dir);
    s.user_first_name = first_name_letters(params.user_name);
  }
  dir_normalize(s.easyplex_dir);
  // Has to come before prepare_merge_name, which overwrites message_dir when the merge name
  // carries a directory.
  if (!s.message_dir_given) s.message_dir = s.easyplex_dir;
  if (s.merge_mode) prepare_merge_name(s);
  return "";
}

}  // namespace merger
