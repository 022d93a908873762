// User RAO tables: the complex RAOs of a user file in place of the hull
// model's, interpolated to the grid and the current heading.
#pragma once
#include <complex>
#include <span>
#include <string_view>

// Fills the six response arrays at every grid point for the heading
// RAOANG(IRAO) from the table file DATFIL (read once per run and name,
// trailing blanks aside); a missing file gives unit RAOs when the user
// continues; the first grid frequency outside the table in a run warns,
// with the frequency, the table's span and its item, and asks whether to
// abort (server mode stops).  Rotations are converted to radians per unit
// amplitude (times k) and surge and sway moved to the pitch and roll
// centres.  Leaves IW at NWP + 1.
//
// The file: a row of the counts NFREQ (2..121) and NAZ (2..145); then per
// heading a row of the heading (degrees) and NFREQ rows of the frequency
// (rad/s) and the real and imaginary parts of the surge, sway, heave, roll,
// pitch and yaw RAOs (13 values).  Rows are read by the rule of every user
// table (docs/user-tables.md, read_table_row): a row that does not read stops
// the program (status 1) with a finding that names the file and the line.
void USRRAO(std::string_view DATFIL);

// Reads the table DATFIL now, as the first USRRAO call with that name would,
// with the same findings and stops; a table already held under the name is
// not read again.  The analysis program reads the table of the case so
// before the analysis starts.
void read_user_raos(std::string_view DATFIL);

// Reads the table DATFIL as read_user_raos does and judges it against the
// circular frequencies W (rad/s) of the wave periods, at which USRRAO looks
// it up: a table that does not span them gives the frequency warning with
// the span they need, that of the table and their items, and the run stops
// there in server mode.  A missing table (unit RAOs) is not judged.
void check_user_rao_frequencies(std::span<const float> W, std::string_view DATFIL);

// Bilinear interpolation (heading first, then frequency) in the complex table
// CPLXAR(121, 145), frequency index first, between the pairs MINW, MINW+1 and
// MINA, MINA+1 (linear extrapolation outside).
void CINTRP4(std::span<const std::complex<float>> CPLXAR, std::span<const float> WARRAY,
             std::span<const float> ANGARR, float WVAL, float AVAL, std::complex<float>& CXOUT, int MINW, int MINA,
             int NFREQ, int NAZ);

// The default RAOs: modulus 1, phases 45, 105, ..., 345 degrees for surge,
// sway, heave, roll, pitch, yaw (arguments in the order surge, sway, heave,
// pitch, roll, yaw).
void UNITRAO(float FREQ, float WVANGL, std::complex<float>& SGRAO, std::complex<float>& SWRAO,
             std::complex<float>& HVRAO, std::complex<float>& PTRAO, std::complex<float>& RLRAO,
             std::complex<float>& YWRAO);
