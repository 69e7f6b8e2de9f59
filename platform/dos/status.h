// Outcome of a DOS service call: success, or the DOS error number of the
// failure.
#pragma once

namespace dos {

// DOS error numbers the layer reports (INT 21h extended error codes).
enum ErrorCode : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kOutOfMemory = 8,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kDiskFull = 39,
  kFileExists = 80,
};

struct Status {
  int error = kOk;  // DOS error number, 0 on success

  static Status Ok() { return Status{}; }
  static Status Error(int code) { return Status{code}; }

  bool ok() const { return error == kOk; }
  // "Not found" is kept apart from other failures: a missing file or a
  // missing directory on the way to it.
  bool not_found() const {
    return error == kFileNotFound || error == kPathNotFound;
  }
};

// Maps a POSIX errno to the DOS error number. ENOENT maps to 2; callers that
// know the parent directory is missing report 3 themselves.
int dos_error_from_errno(int err);

}  // namespace dos
