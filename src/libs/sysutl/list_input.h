// List-directed reads of user tables and databases: each read starts on a
// new line and goes on to further lines while values are missing, unless a
// slash ends it; values left on its last line are skipped.
#pragma once
#include <cstdint>
#include <string>

namespace qio {

// Reads n reals; false at the end of the file or on a value that does not
// read (a null value leaves its variable as it is; a slash ends the read and
// leaves the variables not yet read as they are).
bool read_reals(int unit, float* v, int n);

// True when the last read_reals or read_ints failed on a real number beyond
// the range of single precision (1e40).
bool last_read_beyond_range();

// Reads n integers by the same rules.
bool read_ints(int unit, std::int32_t* v, int n);

// Reads one integer; false at the end of the file or when it does not read (a
// null value leaves n as it is).
bool read_count(int unit, int& n);

// One row of a user table, as every user table is read: the next line that
// holds more than blanks and tabs (blank lines between rows are skipped, and
// a UTF-8 byte-order mark opening the file is skipped), opening with n
// values separated by blanks, tabs or a comma; what follows them on the line
// is not read (a further column, a note), unless the line's blank-separated
// numbers are n or more and one of the first n is written with a decimal
// comma ("0,30 0,11 0,05": a Length fault, found counting every value).  A
// null value (two commas in a row, or a leading comma) counts as a value and
// leaves its variable as it is; "r*v" counts r values.  A slash is no end of
// a row here: a row holds its n values or it is a fault.
struct TableRow {
  enum class Fault { None, End, NotANumber, BeyondRange, Length };
  Fault fault = Fault::None;
  int found = 0;               // values read on the row (Fault::Length)
  std::string token;           // the token that did not read (NotANumber, BeyondRange)
  bool decimal_comma = false;  // the row holds a comma between two digits
  int blank_lines = 0;         // blank lines read before the row (Fault::End: before the end of the file)
};
// Reads the row into v[0..n-1] (v untouched past a fault).
TableRow read_table_row(int unit, float* v, int n);

}  // namespace qio
