// The user coefficient files of the wind and current loads and the user gust
// spectrum files.
//
// Coefficient files ("WINDCOFS.txt", "CRNTCOFS.txt" and the per-body names):
// a count n (2..145), then n rows of angle (degrees, the direction towards
// which the wind or current travels, counter-clockwise from the bow), Cx, Cy,
// Cz, angles strictly monotonic, coefficients within 1E6.  Spectrum files
// ("WINDSPEC.txt", "CRNTSPEC.txt"): a count n (2..1000), then n rows of
// frequency (rad/s, from zero up, strictly monotonic) and one-sided density
// (0 to 1E6).  Rows and values are read by the rule of every user table
// (docs/user-tables.md, read_table_row, check_table_column).
//
// Each routine reads its file on unit 31 at the first call and again only
// when a call names another file (trailing blanks do not count), holds the
// table for the run (envl::envloads_run()) and closes the unit after reading.
// A missing file, a count outside its range, a row that does not read or
// breaks the order or a bound stop the program (status 1) after their
// message.  Rows of one direction (0 and 360 degrees) that disagree are
// warned of once the file is read (envloads/coefficient_jumps.h), and the
// table is held as written.
#pragma once
#include <string_view>

// Coefficient of component LCOMP (1 Cx, 2 Cy, 3 Cz) at the attack angle ANGLE
// (radians, the direction from which the wind comes), looked up at the
// heading ANGLE + pi over the full circle and interpolated linearly; a
// heading outside the rows as written reads across the table's ends as
// envloads/circle_place.h says (between the last row and the first a turn
// on when the table closes the circle, else extrapolating the nearer end's
// pair).  IOOUT screen unit, IOIN keyboard unit.
float USRWND(int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT);

// The same for the current coefficient file.
float USRCRN(int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT);

// Density at the circular frequency W interpolated in the user wind spectrum
// file; outside the table 0, with a warning and the abort question at the
// first such look-up of the run (an abort stops with status 3).
float UWNDSPEC(float W, int IOOUT, std::string_view USERDAT);

// The same for the user current spectrum file.
float UCURSPEC(float W, int IOOUT, std::string_view USERDAT);

namespace envl {

// Each reads its table now, as the first look-up with that name would, with
// the same findings and stops; a table already held under the name is not
// read again.  The analysis program reads the tables of the case so before
// the analysis starts.  IOOUT is the screen unit.
void read_wind_coefficients(std::string_view USERDAT, int IOOUT);
void read_current_coefficients(std::string_view USERDAT, int IOOUT);
void read_wind_spectrum(std::string_view USERDAT, int IOOUT);
void read_current_spectrum(std::string_view USERDAT, int IOOUT);

}  // namespace envl
