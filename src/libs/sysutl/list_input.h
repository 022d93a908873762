// List-directed reads of user tables and databases: each read starts on a
// new line and goes on to further lines while values are missing, unless a
// slash ends it; values left on its last line are skipped.
#pragma once
#include <cstdint>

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

}  // namespace qio
