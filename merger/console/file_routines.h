// pigeon's routines for reaching files in a given directory and for tidying
// texts. Directories are DOS paths: empty (the current directory) or ending
// in "\" or ":" once normalised. Character classes are plain ASCII; bytes
// above 127 are neither letters nor digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "merger/console/stream.h"
#include "platform/dos/file_system.h"

namespace merger {

// A joined path must stay below this many characters.
constexpr size_t kPathLimit = 80;
// The end-of-file mark that DOS programs leave at the end of text files.
constexpr int kEofMark = 0x1A;

// dir followed by name; the empty text when the two together have
// kPathLimit characters or more, so that any file operation on it fails as
// for a missing file.
std::string path_join(std::string_view dir, std::string_view name);

// Opens name in dir. A mode not beginning with "a" is used as given (see
// Stream::open). An append mode ("a", "ab", "a+b" ...) opens the existing
// file for update ("r+" and the rest of the mode, without a "+" right after
// the "a") and positions it with seek_append_point; when the file cannot be
// opened that way it is created with "w" and the rest ("wb" for "ab").
// Returns no stream when the last open failed; *status receives its outcome.
// A closed stream in *spare is reused as Stream::open says. For an append
// mode, *byte_before (when given) receives the byte just before the append
// point, or -1 when that point is the file's start.
std::unique_ptr<Stream> file_open(dos::FileSystem& fs, std::string_view dir,
                                  std::string_view name, std::string_view mode,
                                  dos::Status* status = nullptr,
                                  std::unique_ptr<Stream>* spare = nullptr,
                                  int* byte_before = nullptr);

// Forces name in dir to the disk: opens it for reading as file_open's "rb"
// does, syncs it and closes it, with no stream between, for a file that
// only has to reach the disk. The outcome of the first step that failed; a
// file whose sync failed is closed all the same.
dos::Status file_sync(dos::FileSystem& fs, std::string_view dir,
                      std::string_view name);

// Positions an open stream for appending over the end-of-file marks at the
// end of its file: just after the last byte that is not kEofMark. A file of
// nothing but marks keeps its first byte; an empty file stays at 0. Nothing
// happens for no stream. Returns the byte before the append point: -1 when
// there is none to go by (the point is 0, the file is all marks, no stream).
int seek_append_point(Stream* stream);

// True when a plain file matches name (which may hold * and ?) in dir.
bool file_exists(dos::FileSystem& fs, std::string_view dir,
                 std::string_view name);

// Deletes name in dir: 0 done, -1 failed (*status receives the outcome).
int file_remove(dos::FileSystem& fs, std::string_view dir,
                std::string_view name, dos::Status* status = nullptr);

// Renames old_name in dir to new_name exactly as given (not joined with
// dir): 0 done, -1 failed (*status receives the outcome).
int file_rename(dos::FileSystem& fs, std::string_view dir,
                std::string_view old_name, std::string_view new_name,
                dos::Status* status = nullptr);

// Appends "\" to a non-empty directory that ends in neither "\" nor ":",
// then upper-cases it. Returns dir.
std::string& dir_normalize(std::string& dir);

// Makes an extension begin with ".": one that lacks it gets "." and at most
// its first 3 characters. Then upper-cases it. Returns ext.
std::string& ext_normalize(std::string& ext);

// Removes blanks from the end of text.
void trim_right(std::string& text);

// text from its first character that is not c.
std::string_view skip_char(std::string_view text, char c);

// Copies src up to its terminator or n characters, whichever comes first,
// then writes a terminator; dest has room for n + 1 characters. Returns the
// address of the terminator written.
char* copy_max(char* dest, const char* src, size_t n);

// False when a lower-case letter occurs among the first n characters of
// text (up to its terminator, if sooner), else true.
bool has_no_lower(std::string_view text, size_t n);

// The 1-based place of the first entry of list equal to code, 0 when none;
// list is ended by 0.
int find_code(int code, const uint16_t* list);

}  // namespace merger
