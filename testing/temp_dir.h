// A temporary directory for tests: made fresh under $TMPDIR (or /tmp) and
// removed with everything in it when the object goes (unless it was lent).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test_support {

class TempDir {
 public:
  // Throws std::runtime_error when the directory cannot be made.
  TempDir();
  // Stands for an existing directory that someone else made and removes:
  // nothing is made, and nothing removed when the object goes.
  explicit TempDir(std::string existing_root);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The host path of the directory itself (no trailing "/").
  const std::string& root() const { return root_; }
  // The host path of name inside it; name may hold "/" for subdirectories.
  std::string path(const std::string& name) const;

  // The helpers below throw std::runtime_error when the host refuses.
  // Writes bytes exactly as given, replacing any earlier file.
  void write_file(const std::string& name, const std::string& bytes) const;
  // The whole file as bytes.
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Makes a subdirectory (and any missing parents).
  void make_dir(const std::string& name) const;
  // Names of the entries of the directory (not of subdirectories), sorted.
  std::vector<std::string> list() const;
  // Every regular file of the directory (not of subdirectories) by name,
  // with its bytes: the directory as it stands, to compare or put back.
  std::map<std::string, std::string> files() const;
  // Writes PARAMS.CIS with every line ended by CR LF, in the subdirectory
  // folder when one is given.
  void write_params_cis(const std::vector<std::string>& lines,
                        const std::string& folder = "") const;

 private:
  std::string root_;
  bool owned_ = true;
};

}  // namespace test_support
