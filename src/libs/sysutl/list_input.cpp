// List-directed reads of user tables and databases.
#include "sysutl/list_input.h"

#include <cstdint>
#include <string>

#include "sysutl/fread.h"
#include "sysutl/units.h"

namespace qio {

namespace {

bool beyond_range = false;

// N values into V, line after line; NEXT reads one value of a line.
template <class T, class Next>
bool read_list(int unit, T* v, int n, Next next) {
  beyond_range = false;
  int got = 0;
  std::string line;
  while (got < n) {
    if (!qio::read_line(unit, line)) return false;
    qio::ListReader r(line);
    // Before the end of the line every token is a value or a null value; a
    // null value takes its place in the list and leaves the variable as it is.
    while (got < n && !r.at_end()) {
      if (!next(r, v[got]) && r.error()) break;
      ++got;
    }
    if (r.error()) {
      beyond_range = r.beyond_range();
      return false;
    }
    // A slash ends the read: the variables not yet read keep their values.
    if (got < n && line.find('/') != std::string::npos) return true;
  }
  return true;
}

}  // namespace

bool last_read_beyond_range() { return beyond_range; }

bool read_reals(int unit, float* v, int n) {
  return read_list(unit, v, n, [](qio::ListReader& r, float& x) { return r.next_real(x); });
}

bool read_ints(int unit, std::int32_t* v, int n) {
  return read_list(unit, v, n, [](qio::ListReader& r, std::int32_t& x) { return r.next_int(x); });
}

bool read_count(int unit, int& n) {
  std::string line;
  while (true) {
    if (!qio::read_line(unit, line)) return false;
    qio::ListReader r(line);
    if (r.at_end()) {
      if (line.find('/') != std::string::npos) return true;  // a slash ends the read, n as it is
      continue;  // a blank line holds no value
    }
    std::int32_t v = 0;
    if (r.next_int(v)) {
      n = v;
      return true;
    }
    return !r.error();  // a null value leaves n as it is
  }
}

}  // namespace qio
