/*
 * Joins a fixed prefix and the caller's text and hands the result to show_line.
 */
#include "marker/unreadable_file.h"

#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

constexpr char kCantRead[] = "Can't open or read ";

}  // namespace

void report_unreadable(Gleaner& g, const std::string& s) {
  show_line(g, kCantRead + s);
}

}  // namespace marker
