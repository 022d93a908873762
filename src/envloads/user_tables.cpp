// The user coefficient and gust spectrum files.
#include "envloads/user_tables.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "envloads/circle_place.h"
#include "envloads/coefficient_jumps.h"
#include "envloads/run_context.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"

namespace envl {

// Looks up wind and current force coefficients and gust densities in tables read from text files.
// USRWND, USRCRN, UWNDSPEC and UCURSPEC each hand their own table of the shared run state to a
// common routine, which loads the file if the table is unread or held under another name and then
// interpolates. The read_ functions do the same load ahead of time, so that the later look-ups
// find the table held. reset_envloads_run marks the tables unread again, and the next look-up then
// goes back to the file.
EnvloadsRun& envloads_run() {
  static EnvloadsRun run;
  return run;
}

namespace {

// The tables are reset in place, never through a temporary on the stack.
void reset_table(UserCoefTable& t) {
  // FRSTIM at 1 marks the table as unread: coefficient() then loads the file whatever name
  // LASTFILE holds, and the loader sets it to 0.
  t.FRSTIM = 1;
  t.LASTFILE = kNoFile;
  t.NAZ = 0;
  std::fill(std::begin(t.HDGARR), std::end(t.HDGARR), 0.0f);
  for (auto& column : t.COF) std::fill(std::begin(column), std::end(column), 0.0f);
  t.IERR = 0;
}

// Clearing WARN1 lets the out-of-range warning and its abort question appear once more after a
// reset.
void reset_table(UserSpecTable& t) {
  t.FRSTIM = 1;
  t.LASTFILE = kNoFile;
  t.NPOINT = 0;
  std::fill(std::begin(t.WARRAY), std::end(t.WARRAY), 0.0f);
  std::fill(std::begin(t.WSPEC), std::end(t.WSPEC), 0.0f);
  t.WARN1 = 0;
  t.IERR = 0;
}

}  // namespace

// Works on the one static object in place, so references taken from envloads_run() earlier stay
// valid and see the reset values.
void reset_envloads_run() {
  EnvloadsRun& r = envloads_run();
  reset_table(r.wind);
  reset_table(r.current);
  reset_table(r.wind_spec);
  reset_table(r.current_spec);
  reset_drift_run(r.drift);
  for (bool& f : r.FRSTWRN) f = true;
  reset_member_drag_memo(r.member_drag);
}

}  // namespace envl

namespace {

using envl::UserCoefTable;
using envl::UserSpecTable;

// The name as the file routines carry it: blank-padded to 13 characters.
std::string padded_name13(std::string_view s) {
  // A longer name is kept whole, not cut, so two names that differ only after the 13th character
  // still count as different files.
  std::string r(s);
  if (r.size() < 13) r.append(13 - r.size(), ' ');
  return r;
}

// A number right-aligned in three columns, wider when it has more digits.
std::string count_field(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  return s;
}

// How one family of files reports.
struct FileKind {
  const char* not_found;  // " ++>  User-supplied ... "
  const char* array_in;   // " ++>  User-supplied ... array in "
  // Largest count read_table_count lets through. The row loops store into fixed arrays without a
  // bound check of their own, so it must not exceed the length of those arrays.
  int cap;
};

const FileKind kCoefFile{" ++>  User-supplied force coefficients ", " ++>  User-supplied force coefficient array in ",
                         envl::kMaxCoefRecords};
const FileKind kSpecFile{" ++>  User-supplied spectrum file ", " ++>  User-supplied spectrum array in ",
                         envl::kMaxSpectrumPoints};

// Closes unit 31 and opens it on the file; a missing file reports, asks the
// abort question (not in server mode) and stops.
void open_table(const FileKind& kind, std::string_view USERDAT, int& IERR, int IOOUT, int IOIN) {
  const int unit = envl::kUserTableUnit;
  qio::close_unit(unit);
  IERR = qio::open_unit(unit, std::string(qio::without_trailing_blanks(USERDAT)), qio::Form::Text, qio::Mode::Read);
  if (IERR == 0) return;
  qio::write_line(IOOUT, "");
  qio::write_line(
      IOOUT, std::string(kind.not_found) + "\"" + std::string(qio::without_trailing_blanks(USERDAT)) + "\" not found");
  // The reason line appears only when the failed open left a system error code.
  if (const int e = qio::last_open_error(); e != 0) qio::write_line(IOOUT, "     Reason: " + qio::system_reason(e));
  qio::write_line(IOOUT, "");
  int answer = 0;
  // The answer is not looked at: the run ends with the error status whatever is replied.
  qio::stop_after_pause(qio::kExitError, [&] { ABORT0(IOOUT, IOIN, answer); });
}

// Closes the unit itself, because the run ends here and the loader's HCLOSE is not reached.
[[noreturn]] void table_refused(const FileKind& kind, std::string_view USERDAT, const std::string& second,
                                const std::string& third, int IOOUT, int IOIN) {
  qio::close_unit(envl::kUserTableUnit);
  qio::write_line(IOOUT, "");
  qio::write_line(IOOUT, std::string(kind.array_in) + std::string(qio::without_trailing_blanks(USERDAT)));
  qio::write_line(IOOUT, second);
  qio::write_line(IOOUT, third);
  qio::write_line(IOOUT, "");
  int answer = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOOUT, IOIN, answer); });
}

// The count of a table: 2..cap, else the dimension message and a stop.
int read_table_count(const FileKind& kind, std::string_view USERDAT, std::string_view tag, int IOOUT, int IOIN) {
  int n = 0;
  read_table_counts(USERDAT, envl::kUserTableUnit, std::span<int>(&n, 1), tag, IOOUT, IOIN);
  // Interpolation needs a pair of rows, hence at least 2. For a cap of 145, a count of 146 is
  // refused with "dimension = [146] out of range; allowable" followed by "dimension = [145]".
  if (n < 2 || n > kind.cap) {
    table_refused(kind, USERDAT, "      dimension = [" + count_field(n) + "] out of range; allowable",
                  "      dimension = [" + count_field(kind.cap) + "]", IOOUT, IOIN);
  }
  return n;
}

// Fills the table row by row: each row is read, its angle is checked against the order of the rows
// before it, its coefficients are checked, and only then is it stored.
void load_coefficients(UserCoefTable& tab, std::string_view name13, std::string_view read_tag, int IOOUT,
                       int IOIN) {
  // The table counts as held from here on, before any row is read. This relies on a failed open or
  // a refused count ending the run instead of returning to the look-up.
  tab.FRSTIM = 0;
  tab.LASTFILE = padded_name13(name13);
  // Every message quotes the name without its trailing blanks.
  const std::string_view USERDAT = qio::without_trailing_blanks(name13);
  open_table(kCoefFile, USERDAT, tab.IERR, IOOUT, IOIN);
  tab.NAZ = 0;
  const int n = read_table_count(kCoefFile, USERDAT, read_tag, IOOUT, IOIN);
  for (int i = 0; i < n; ++i) {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    read_table_row(USERDAT, envl::kUserTableUnit, v, read_tag, IOOUT, IOIN);
    // The order of the angles as held, in radians.
    check_table_column(USERDAT, envl::kUserTableUnit, TableColumn::Angle, tab.HDGARR, i, v[0] / kDegPerRad, IOOUT,
                       IOIN);
    check_coefficients(USERDAT, envl::kUserTableUnit, std::span<const float>(v + 1, 3), IOOUT, IOIN);
    // Held in radians because coefficient() searches with a heading in radians; a row at 90
    // degrees is stored as about 1.5708.
    tab.HDGARR[i] = v[0] / kDegPerRad;
    tab.COF[0][i] = v[1];
    tab.COF[1][i] = v[2];
    tab.COF[2][i] = v[3];
  }
  // Set only after the last row is stored, and before the clash check below, which is given the
  // finished table.
  tab.NAZ = n;
  HCLOSE(envl::kUserTableUnit, USERDAT, "USERWC", IOOUT);
  envl::warn_of_direction_clashes(tab, USERDAT, IOOUT);
}

// Tries the rows as written first; only a heading they do not cover goes to place_on_circle, which
// tells a gap between the table's ends from an extrapolation.
float coefficient(UserCoefTable& tab, int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT,
                  std::string_view read_tag) {
  // Each table holds one file at a time, so calls that alternate between two names through the
  // same entry point read a file at every change.
  if (tab.FRSTIM == 1 || qio::without_trailing_blanks(USERDAT) != qio::without_trailing_blanks(tab.LASTFILE)) {
    load_coefficients(tab, USERDAT, read_tag, IOOUT, IOIN);
  }
  // LCOMP - 1 indexes the columns of COF below, so any other value would read outside the array.
  if (LCOMP < 1 || LCOMP > 3) qio::internal_error("user coefficient file: component " + std::to_string(LCOMP));
  // The rows give the direction of travel while ANGLE says where the flow comes from, hence the
  // half turn: ANGLE 0, from the bow, is looked up at the 180 degree heading.
  const float h = REDRAD(ANGLE + kPi);
  const std::span<const float> angles(tab.HDGARR, static_cast<std::size_t>(tab.NAZ));
  const float* column = tab.COF[LCOMP - 1];
  int IER = 0, MIN = 1;
  // MIN carries the interval found by the search over to INTERP; IER other than 0 means h lies
  // outside the rows.
  BSRCH(angles, h, IER, MIN, tab.NAZ);
  float value = 0.0f;
  if (IER == 0) {
    INTERP(tab.HDGARR, tab.COF[LCOMP - 1], h, value, MIN);
    return value;
  }
  // Outside the rows as written: across the table's ends (envloads/circle_place.h).
  const envl::CirclePlace p = envl::place_on_circle(angles, h);
  // In the gap between the last row and the first, the value runs from the last row at fraction 0
  // to the first at fraction 1. With v0 = 0.2, v1 = 0.4 and fraction 0.25 it is 0.2 + 0.25 * 0.2 =
  // 0.25.
  if (p.wrapped) {
    const double v0 = column[p.last], v1 = column[p.first];
    return static_cast<float>(v0 + static_cast<double>(p.fraction) * (v1 - v0));
  }
  // The search is repeated for the angle place_on_circle returned. IER is deliberately not tested
  // here: on a miss INTERP extrapolates from the pair named by MIN.
  BSRCH(angles, p.angle, IER, MIN, tab.NAZ);
  INTERP(tab.HDGARR, tab.COF[LCOMP - 1], p.angle, value, MIN);
  return value;
}

// Follows the same steps as load_coefficients, but the frequency is stored as read, without a
// change of unit.
void load_spectrum(UserSpecTable& tab, std::string_view name13, std::string_view tag, int IOOUT) {
  // The callers have no keyboard unit to pass on, so it is fixed here for the questions asked
  // before a stop.
  const int IOIN = 5;
  tab.FRSTIM = 0;
  tab.LASTFILE = padded_name13(name13);
  // Every message quotes the name without its trailing blanks.
  const std::string_view USERDAT = qio::without_trailing_blanks(name13);
  open_table(kSpecFile, USERDAT, tab.IERR, IOOUT, IOIN);
  tab.NPOINT = 0;
  const int n = read_table_count(kSpecFile, USERDAT, tag, IOOUT, IOIN);
  for (int i = 0; i < n; ++i) {
    float v[2] = {0.0f, 0.0f};
    read_table_row(USERDAT, envl::kUserTableUnit, v, tag, IOOUT, IOIN);
    check_table_column(USERDAT, envl::kUserTableUnit, TableColumn::Frequency, tab.WARRAY, i, v[0], IOOUT, IOIN);
    check_density(USERDAT, envl::kUserTableUnit, v[1], TableSpectrum::Gusts, IOOUT, IOIN);
    tab.WARRAY[i] = v[0];
    tab.WSPEC[i] = v[1];
  }
  tab.NPOINT = n;
  HCLOSE(envl::kUserTableUnit, USERDAT, tag, IOOUT);
}

// Outside the table this returns 0 and does not extrapolate as coefficient() does, so frequencies
// beyond the rows add nothing to the gusts.
float density(UserSpecTable& tab, float W, int IOOUT, std::string_view USERDAT, std::string_view tag,
              std::string_view range_text, std::string_view extend_text) {
  if (tab.FRSTIM == 1 || qio::without_trailing_blanks(USERDAT) != qio::without_trailing_blanks(tab.LASTFILE))
    load_spectrum(tab, USERDAT, tag, IOOUT);
  int IER = 0, MIN = 1;
  BSRCH(tab.WARRAY, W, IER, MIN, tab.NPOINT);
  if (IER == 0) {
    float value = 0.0f;
    INTERP(tab.WARRAY, tab.WSPEC, W, value, MIN);
    return value;
  }
  // Loading another file leaves WARN1 alone, so the question is asked once per table until the run
  // state is reset, not once per file.
  if (tab.WARN1 == 0) {
    qio::write_line(IOOUT, "");
    qio::write_wrapped(IOOUT, std::string(" ++> Warning: Frequencies are required lying outside") +
                                  std::string(range_text));
    qio::write_wrapped(IOOUT, std::string("     The associated spectral values will be set to zero. ") +
                                  std::string(extend_text));
    qio::fwrite(IOOUT, "('     Required Interval: ',E9.3,' to ',E9.3,' radians/sec')",
                {tab.WARRAY[0], tab.WARRAY[tab.NPOINT - 1]});
    qio::write_line(IOOUT, "");
    int answer = 0;
    ABORT0(IOOUT, 5, answer);
    // Set once the question has been answered, so a run that goes on gets 0 silently from then on;
    // only the answer -1 stops it.
    tab.WARN1 = 1;
    if (answer == -1) qio::stop_program(qio::kExitAbort);
  }
  return 0.0f;
}

}  // namespace

// Wind and current have separate tables, so alternating calls of USRWND and USRCRN do not displace
// each other's file.
float USRWND(int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT) {
  return coefficient(envl::envloads_run().wind, LCOMP, ANGLE, IOOUT, IOIN, USERDAT, "USRWND");
}

float USRCRN(int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT) {
  return coefficient(envl::envloads_run().current, LCOMP, ANGLE, IOOUT, IOIN, USERDAT, "USERWC");
}

float UWNDSPEC(float W, int IOOUT, std::string_view USERDAT) {
  return density(envl::envloads_run().wind_spec, W, IOOUT, USERDAT, "UWNDSPEC     ",
                 " the range of your user-supplied wind spectrum.",
                 "If this is not what you want, extend the spectrum. ");
}

float UCURSPEC(float W, int IOOUT, std::string_view USERDAT) {
  return density(envl::envloads_run().current_spec, W, IOOUT, USERDAT, "UCURSPEC     ",
                 " the range of your user-supplied current spectrum.",
                 "If this is not what you want, extend the spectrum.");
}

namespace envl {

namespace {

// Must stay the exact opposite of the reload test in coefficient() and density(); if the two
// differed, a table read ahead could be read again at its first look-up.
bool held(int FRSTIM, std::string_view LASTFILE, std::string_view USERDAT) {
  return FRSTIM == 0 && qio::without_trailing_blanks(USERDAT) == qio::without_trailing_blanks(LASTFILE);
}

}  // namespace

// Uses the table and message tag of USRWND, so a finding reads the same whether it comes up here
// or at a look-up.
void read_wind_coefficients(std::string_view USERDAT, int IOOUT) {
  UserCoefTable& tab = envloads_run().wind;
  if (!held(tab.FRSTIM, tab.LASTFILE, USERDAT)) load_coefficients(tab, USERDAT, "USRWND", IOOUT, qio::kKeyboardUnit);
}

void read_current_coefficients(std::string_view USERDAT, int IOOUT) {
  UserCoefTable& tab = envloads_run().current;
  if (!held(tab.FRSTIM, tab.LASTFILE, USERDAT)) load_coefficients(tab, USERDAT, "USERWC", IOOUT, qio::kKeyboardUnit);
}

void read_wind_spectrum(std::string_view USERDAT, int IOOUT) {
  UserSpecTable& tab = envloads_run().wind_spec;
  if (!held(tab.FRSTIM, tab.LASTFILE, USERDAT)) load_spectrum(tab, USERDAT, "UWNDSPEC     ", IOOUT);
}

void read_current_spectrum(std::string_view USERDAT, int IOOUT) {
  UserSpecTable& tab = envloads_run().current_spec;
  if (!held(tab.FRSTIM, tab.LASTFILE, USERDAT)) load_spectrum(tab, USERDAT, "UCURSPEC     ", IOOUT);
}

}  // namespace envl
