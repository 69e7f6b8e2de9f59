// The date line parser on a message text of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "merger/reading/timestamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::bytes_of(data, size);
  uint32_t stamp = 0;
  if (!merger::decode_timestamp(text, &stamp)) return 0;
  uint32_t month = (stamp >> 16) & 0xF;
  fuzz::expect(month >= 1 && month <= 12, "a month is 1 to 12");
  fuzz::expect(stamp >> 27 == 0, "a stamp has 27 bits");
  return 0;
}
