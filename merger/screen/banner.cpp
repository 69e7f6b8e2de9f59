/*
 * Holds the banner lines without line ends, so that one table serves both a window that places
 * each line itself and the CR LF text joined here.
 */
#include "merger/screen/banner.h"

namespace merger {

const std::array<const char*, 3> kBannerLines = {
    "PIGEON 1.2  Files your EasyPlex mail by correspondent.",
    "One message file per PPN, named after the correspondent.",
    "Runs between two TAPCIS sessions; it never goes on line.",
};

std::string banner_text() {
  std::string text;
  for (const char* line : kBannerLines) {
    text += line;
    text += "\r\n";
  }
  return text + "\r\n";
}

}  // namespace merger
