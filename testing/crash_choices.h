// Choices of what a power loss keeps (see CrashModel): the fixed ones that
// every crash point tries, seeded random mixes, and the words that name a
// set of choices in a failure, so that it can be replayed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "testing/crash_model.h"
#include "testing/disk_image.h"

namespace test_support {

// Every unsynced name change and byte kept: the disk as the run saw it.
CrashChoices all_kept(const CrashModel& model);
// Nothing unsynced kept: the disk as it was at the last syncs.
CrashChoices all_lost(const CrashModel& model);
// The names kept, the unsynced bytes lost: a renamed or new file holds only
// what was synced of it.
CrashChoices names_kept_bytes_lost(const CrashModel& model);
// The bytes kept, the unsynced names lost.
CrashChoices bytes_kept_names_lost(const CrashModel& model);
// Each directory its own kept part of its changes, each file its own kept
// part of its operations and, half the time, its last kept write cut at a
// byte inside it.
CrashChoices random_choices(const CrashModel& model, std::mt19937_64& random);

// What the choices keep of each unsynced directory and file, in words
// ("data: 1 of 2 name changes kept (made data/ARCHER.M); data/ARCHER.M: 3
// of 5 operations kept, the last cut to 17 of 40 bytes"); entries that
// keep all are left out. "everything kept" when all are.
std::string describe(const CrashChoices& choices, const CrashModel& model,
                     const PathNames& names);

}  // namespace test_support
