// List-directed reads of user tables and databases.
#include "sysutl/list_input.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "sysutl/fread.h"
#include "sysutl/text_fields.h"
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

namespace {

// Whether a line's blank-separated fields, up to the first that is no number
// (a note), are at least n and one of the first n is a number written with a
// decimal comma: digits, then commas each between two digits, no point
// ("0,30", "1,5E-3").  Such a row gives its n values by blanks alone, and
// read with the commas as separators its values would shift: "0,30 0,11
// 0,05" is not the frequency 0 and the density 30.
bool decimal_comma_fields(const std::string& line, int n) {
  int fields = 0;
  bool decimal = false;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const std::string_view field(line.data() + at, end - at);
    at = end;
    if (field.find_first_not_of("0123456789+-.,eEdD") != std::string_view::npos ||
        field.find_first_of("0123456789") == std::string_view::npos)
      break;
    ++fields;
    if (fields <= n && decimal_comma(field) && field.find('.') == std::string_view::npos) decimal = true;
  }
  return decimal && fields >= n;
}

}  // namespace

TableRow read_table_row(int unit, float* v, int n) {
  TableRow row;
  std::string line;
  while (true) {
    if (!qio::read_line(unit, line)) {
      row.fault = TableRow::Fault::End;
      return row;
    }
    if (qio::lines_read(unit) == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.find_first_not_of(" \t") != std::string::npos) break;
    ++row.blank_lines;
  }
  row.decimal_comma = decimal_comma(line);
  qio::ListReader r(line);
  float got[64];
  const int room = n < 64 ? n : 64;
  while (row.found < n && !r.at_end()) {
    float x = 0.0f;
    const bool value = r.next_real(x);
    if (r.error()) {
      row.fault = r.beyond_range() ? TableRow::Fault::BeyondRange : TableRow::Fault::NotANumber;
      row.token = r.failed_token();
      return row;
    }
    if (row.found < room) got[row.found] = value ? x : v[row.found];
    ++row.found;
  }
  if (row.found < n || n > room) {
    row.fault = TableRow::Fault::Length;
    return row;
  }
  // Values after the row's n are not read, as a list-directed read leaves
  // them: a further column or a note.  But a row whose blank-separated
  // numbers give it its n values, one of them written with a decimal comma
  // ("0,30 0,11", "0,30 0,11 0,05"), would have its values shifted.
  if (!r.at_end() && row.decimal_comma && decimal_comma_fields(line, n)) {
    while (!r.at_end()) {
      float x = 0.0f;
      r.next_real(x);
      ++row.found;
    }
    row.fault = TableRow::Fault::Length;
    return row;
  }
  for (int k = 0; k < n; ++k) v[k] = got[k];
  return row;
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
