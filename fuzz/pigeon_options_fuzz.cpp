// pigeon's option sources and the settings made from them. Input fields
// (cut at LF): the TAPPATH variable, the PIGEON variable, then the
// command-line arguments; a variable is absent when the input has no field
// for it.
#include "fuzz/fuzz_support.h"
#include "merger/console/fatal_error.h"
#include "merger/settings/options.h"
#include "merger/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = fuzz::fields_of(data, size);
  platform::Environment env;
  if (auto tappath = fuzz::field_at(fields, 0)) env["TAPPATH"] = *tappath;
  if (auto pigeon = fuzz::field_at(fields, 1)) env["PIGEON"] = *pigeon;
  std::vector<std::string> args;
  if (fields.size() > 2) args.assign(fields.begin() + 2, fields.end());

  merger::Settings settings;
  try {
    if (merger::apply_option_sources(settings, env, args) ==
        merger::OptionsOutcome::kUsage)
      return 0;
  } catch (const merger::FatalError&) {
    return 0;
  }
  fuzz::expect(settings.tappath.size() <= 79, "TAPPATH is cut to 79");
  fuzz::expect(settings.message_dir.size() <= 79, "MPATH is cut to 79");
  fuzz::expect(settings.merge.size() <= 79, "the merge name is cut to 79");
  fuzz::expect(settings.message_ext.size() <= 4, "the extension is cut to 4");

  fuzz::MemoryFileSystem files;
  merger::prepare_settings(settings, files);
  // Normalising a directory may add its "\" to the 79 characters kept.
  fuzz::expect(settings.message_dir.size() <= 80, "MPATH stays within 80");
  fuzz::expect(settings.tappath.size() <= 80, "TAPPATH stays within 80");
  return 0;
}
