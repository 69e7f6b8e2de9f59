#include "marker/params.h"

#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "platform/dos/status.h"

namespace marker {

namespace {

constexpr int kDataDirectoryLine = 14;
constexpr int kUserNameLine = 82;

std::string without_trailing_blanks(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::string trimmed(const std::string& s) {
  std::string kept = without_trailing_blanks(s);
  return kept.erase(0, kept.find_first_not_of(' '));
}

}  // namespace

std::string params_directory(const std::optional<std::string>& tappath) {
  if (!tappath) return "";
  std::string dir = to_upper(trimmed(*tappath));
  if (!dir.empty() && dir.back() != ':' && dir.back() != '\\') dir += '\\';
  return dir;
}

std::string params_name(const std::string& line82) {
  std::string name = without_trailing_blanks(line82);
  if (name.empty()) return "";
  return ", " + name.substr(0, name.find(' '));
}

std::string read_params(Gleaner& g) {
  std::optional<std::string> tappath = g.term.environment_value("TAPPATH");
  if (!tappath) tappath = g.term.environment_value("TAPPATH ");
  std::string params_dir = params_directory(tappath);
  TextFileReader file(g.host.files, params_dir + "PARAMS.CIS");
  if (tappath && file.open_error() == dos::kPathNotFound) {
    // The screen says PARAMS.CIS was not found; this says why. The line
    // reaches the user once the terminal is given back.
    g.host.err << "TAPPATH names " << trimmed(*tappath)
               << ", which does not exist; no PARAMS.CIS was read\n";
  }
  if (!file.ok()) {
    // A file that is there but refuses to open is not one to look for.
    if (file.unreadable())
      show_catalogue_lines(g, kLineParamsShort);
    else
      show_catalogue_lines(g, kLineNoParamsFirst, kLineNoParamsLast);
    normal_end(g, 1);
  }
  std::string line, data_directory;
  for (int n = 1; n <= kUserNameLine; ++n) {
    if (!file.next_line(&line)) {
      show_catalogue_lines(g, kLineParamsShort);
      normal_end(g, 1);
    }
    if (n == kDataDirectoryLine) data_directory = line;
  }
  g.settings.greeting_name = params_name(line);
  file.close();
  // A data directory copied over from the PC still names its drive.
  g.host.files.infer_drive(params_dir, data_directory);
  return data_directory;
}

}  // namespace marker
