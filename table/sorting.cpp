// tbl_sort: an in-place quicksort of the position array. Every comparison
// is between two slots as they stand at that moment, so a caller's
// comparison function may read the entries through tbl_at_ operations.
#include <utility>

#include "table/entry_record.h"
#include "table/field_types.h"
#include "table/positions.h"

using namespace tbl_impl;

namespace {

constexpr tbl_pos kSmallRun = 12;

template <class Compare>
void insertion_sort(tbl_entry* slot, tbl_pos lo, tbl_pos hi,
                    const Compare& compare) {
  for (tbl_pos k = lo + 1; k < hi; ++k) {
    for (tbl_pos m = k; m > lo && compare(m - 1, m) > 0; --m) {
      std::swap(slot[m - 1], slot[m]);
    }
  }
}

// Sorts slots [lo, hi). The pivot waits in slot lo during the partition so
// that it too is compared in place.
template <class Compare>
void quicksort(tbl_entry* slot, tbl_pos lo, tbl_pos hi,
               const Compare& compare) {
  while (hi - lo > kSmallRun) {
    std::swap(slot[lo], slot[lo + (hi - lo) / 2]);
    tbl_pos i = lo, j = hi;
    for (;;) {
      do {
        ++i;
      } while (i < hi && compare(i, lo) < 0);
      do {
        --j;
      } while (j > lo && compare(j, lo) > 0);
      if (i >= j) break;
      std::swap(slot[i], slot[j]);
    }
    std::swap(slot[lo], slot[j]);
    // Recurse into the smaller side, loop on the larger.
    if (j - lo < hi - (j + 1)) {
      quicksort(slot, lo, j, compare);
      lo = j + 1;
    } else {
      quicksort(slot, j + 1, hi, compare);
      hi = j;
    }
  }
  insertion_sort(slot, lo, hi, compare);
}

}  // namespace

int tbl_sort(tbl_handle t, const tbl_compare_fn& compare) {
  TableData* td = load(t);
  if (td == nullptr) return fail(TENOENT);
  PositionArray* array = array_of(td);
  // Emptied slots would take part in the sort: start from a full array.
  if (array == nullptr || array->slots != td->count) {
    if (!build_array(td)) return fail(TEMEM);
    array = array_of(td);
  }
  tbl_entry* slot = array->slot();
  if (compare) {
    quicksort(slot, 0, td->count, compare);
  } else {
    const Layout& layout = loaded_layout();
    auto by_key = [&](tbl_pos a, tbl_pos b) {
      return compare_fields(layout.key_codes, layout.key_count(),
                            key_of(layout, slot[a]), key_of(layout, slot[b]));
    };
    quicksort(slot, 0, td->count, by_key);
  }
  return 1;
}
