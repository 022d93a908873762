// The user drift coefficient file ("DRFTCOFS.txt" and the per-body names):
// coefficients of the x force, the y force and the yaw moment against wave
// frequency and wave heading.
//
// Layout (rows read by the rule of every user table, docs/user-tables.md):
// NFREQ, NAZ (2..121 frequencies, 2..145 headings, whole numbers: 30.0 reads
// as 30, 30.5 is refused); then NAZ blocks of one heading row (degrees, the
// direction towards which the waves travel, counter-clockwise from the bow)
// and NFREQ rows of frequency (rad/s), Cx, Cy, Cz.  The frequencies come from
// the first block, and every later block lists them.  Headings and
// frequencies strictly increase or decrease, frequencies from zero up, and
// coefficients lie within 1E6; a row that breaks a rule is refused by its
// line.
//
// The file is read on unit 31 at the first call and again only when a call
// names another file; the table is held for the run (run context).  Headings
// of one direction (0 and 360 degrees) whose coefficients differ are warned
// of once the file is read (envloads/coefficient_jumps.h).
#pragma once
#include <span>
#include <string>
#include <string_view>

// Coefficient of component LCOMP at the frequency WCOMOV (rad/s) and the
// relative wave angle ANGLE (radians, from which the energy arrives; looked up
// at ANGLE + pi): bilinear in heading and frequency, the end pairs of the
// frequencies extrapolated; a heading outside the rows as written reads
// across the table's ends as envloads/circle_place.h says.  The first frequency outside the table in a run warns,
// with the frequency, the table's span and its item, and asks whether to
// abort (server mode stops).  IOOUT screen unit, IOIN keyboard unit.
float DRFTCB(float WCOMOV, int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT);

namespace envl {
// Reads the table now, as DRFTCB's first call with that name would (the same
// findings and stops); a table already held under the name is not read again.
void read_drift_coefficients(std::string_view USERDAT, int IOOUT);

// Reads the table as read_drift_coefficients does and judges it against the
// circular frequencies W (rad/s) of the wave periods, at which the analysis
// looks it up when no current shifts them: a table that does not span them
// gives DRFTCB's range warning with the span they need, that of the table
// and their items, and the run stops there in server mode.
void check_drift_frequencies(std::span<const float> W, std::string_view USERDAT, int IOOUT);
}  // namespace envl

// Bilinear interpolation in COFARR (heading-major planes of kMaxDriftFreqs
// frequencies) from the lower bracket indices MINW (frequency) and MINA
// (heading), 1-based; no clamping.
void INTRP4(std::span<const float> COFARR, std::span<const float> WARRAY, std::span<const float> ANGARR, float WVAL,
            float AVAL, float& OUTVAL, int MINW, int MINA, int NFREQ, int NAZ);

// The drift coefficient file of the case (13 characters, blank-padded) by its
// case type and body code: "BUOYDRFT.txt"/"TANKDRFT.txt" for a CALM buoy's
// buoy and tanker, "TUGDRFT.txt"/"BARGDRFT.txt" for a tow, else "DRFTCOFS.txt".
std::string DRIFT_FILE_NAME(int SIMTYP, int ISPM);
