#include "vessel/user_raos.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/table_range.h"
#include "vexnal/tables.h"

namespace {

constexpr int kRaoUnit = 32;
using vessel_run::UserRaos;

// Value x may follow x[0..k-1] of a column that increases or decreases
// strictly (the first two values set the direction).
// The largest RAO, real or imaginary part, the table takes.  An RAO is a
// motion per unit wave amplitude, a rotation per unit wave slope: a moored
// hull's stay within a few even at resonance, so 1000 is far beyond any real
// response, and keeps every product the motion statistics and the drift
// tables form of RAOs (squares, and cubes of relative motions) finite in
// single precision; a value nearer the single-precision range gave NaN.
constexpr float kLargestRao = 1000.0f;

// Headings a full turn apart (one_direction) are one wave direction, and rows
// for one direction agree within a table's rounding and a solver's noise:
// each RAO within 1 % of the largest of the two rows at that frequency, and
// 0.0001.  The scale is the rows' largest RAO, not the RAO's own: a hull
// computed over half a turn and mirrored turns the sign of sway, roll and
// yaw, whose head-sea values are noise.
constexpr float kSameRaoRel = 0.01f;
constexpr float kSameRaoAbs = 1.0e-4f;

// The last heading before J, of DEGARR(0..J-1), a whole number of turns (not
// none) from heading J, or -1.
int full_turn_away(const float* degarr, int j) {
  for (int m = j - 1; m >= 0; --m)
    if (one_direction(degarr[m], degarr[j])) return m;
  return -1;
}

// The six RAOs of V (real and imaginary parts from V[1]) agree with those of
// row TWIN at frequency I.
bool same_raos(const UserRaos& u, const float* v, int twin, int i) {
  float scale = 0.0f;
  for (int d = 0; d < 6; ++d)
    scale = std::max({scale, std::abs(std::complex<float>(v[1 + 2 * d], v[2 + 2 * d])), std::abs(u.table[d][twin][i])});
  for (int d = 0; d < 6; ++d)
    if (!(std::abs(std::complex<float>(v[1 + 2 * d], v[2 + 2 * d]) - u.table[d][twin][i]) <=
          kSameRaoRel * scale + kSameRaoAbs))
      return false;
  return true;
}

void load_table(UserRaos& u, std::string_view datfil, int ioscrn) {
  u.loaded = true;
  u.lastfile = std::string(datfil);
  u.nfreq = 0;
  u.naz = 0;
  // Every message quotes the name without its trailing blanks.
  const std::string name(qio::without_trailing_blanks(datfil));
  qio::close_unit(kRaoUnit);
  u.ierr = qio::open_unit(kRaoUnit, name, qio::Form::Text, qio::Mode::Read);
  if (u.ierr != 0) {
    qio::write_line(ioscrn, "");
    qio::write_line(ioscrn, " ++> Warning: User-supplied vessel RAOs \"" + name + "\" not found;");
    if (const int e = qio::last_open_error(); e != 0) qio::write_line(ioscrn, "     Reason: " + qio::system_reason(e));
    // At the keyboard the user may go on with unit RAOs; an unattended run
    // cannot be asked, and stops.
    if (qio::server_mode(ioscrn))
      qio::write_wrapped(ioscrn,
                         "     The run stops: \"Utilize user-supplied vessel RAO data\" (AUXVSH, page 8 item 13) "
                         "needs the file.");
    else
      qio::write_line(ioscrn, "     Dimensionless RAOs will default to unity.");
    qio::write_line(ioscrn, "");
    int lback = 0;
    SERV_ABORT(ioscrn, qio::kKeyboardUnit, lback);
    if (lback < 0) qio::stop_program(qio::kExitAbort);
    return;
  }
  if (!u.table) u.table = std::make_unique<std::complex<float>[][UserRaos::kMaxHdg][UserRaos::kMaxFreq]>(6);
  // Rows by the rule of every user table (docs/user-tables.md).
  int counts[2] = {0, 0};
  read_table_counts(name, kRaoUnit, counts, "USRRAO", ioscrn, qio::kKeyboardUnit);
  const int nfreq = counts[0], naz = counts[1];
  if (nfreq > UserRaos::kMaxFreq || naz > UserRaos::kMaxHdg || nfreq < 2 || naz < 2) {
    qio::close_unit(kRaoUnit);
    qio::write_line(ioscrn, "");
    qio::fwrite(ioscrn, "(' ++>  User-supplied RAO array dimensions = [',I3,',',I3,'] out of range;',/,"
                        "'      maximum allowable array dimensions = [',I3,',',I3,']',/)",
                {nfreq, naz, UserRaos::kMaxFreq, UserRaos::kMaxHdg});
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, qio::kKeyboardUnit, lback); });
  }
  // The interpolation brackets a heading and a frequency in columns that
  // increase or decrease strictly, and every heading lists the frequencies
  // of the first.
  for (int j = 0; j < naz; ++j) {
    float heading = 0.0f;
    read_table_row(name, kRaoUnit, std::span<float>(&heading, 1), "USRRAO", ioscrn, qio::kKeyboardUnit);
    check_table_column(name, kRaoUnit, TableColumn::Heading, u.degarr, j, heading, ioscrn, qio::kKeyboardUnit);
    u.degarr[j] = heading;
    // The relative heading of the RAO refresh is reduced to [0, 360): a vessel
    // yawing across it reads the rows of both headings of one direction, and
    // two sets of RAOs there make the mean drift force jump with the yaw.
    const int twin = full_turn_away(u.degarr, j);
    for (int i = 0; i < nfreq; ++i) {
      float v[13] = {};
      read_table_row(name, kRaoUnit, v, "USRRAO", ioscrn, qio::kKeyboardUnit);
      if (j == 0)
        check_table_column(name, kRaoUnit, TableColumn::Frequency, u.warray, i, v[0], ioscrn, qio::kKeyboardUnit);
      else
        check_same_frequency(name, kRaoUnit, u.warray[i], v[0], ioscrn, qio::kKeyboardUnit);
      for (int k = 1; k < 13; ++k)
        if (!(std::fabs(v[k]) <= kLargestRao))
          table_row_refused(name, kRaoUnit, "An RAO beyond 1000",
                            "no hull moves a thousand times the wave's amplitude or slope", ioscrn, qio::kKeyboardUnit);
      if (twin >= 0 && !same_raos(u, v, twin, i))
        table_row_refused(name, kRaoUnit, "RAOs unlike those of the heading a full turn away",
                          "headings 360 degrees apart are one wave direction, with one set of RAOs", ioscrn,
                          qio::kKeyboardUnit);
      u.warray[i] = v[0];
      for (int d = 0; d < 6; ++d) u.table[d][j][i] = {v[1 + 2 * d], v[2 + 2 * d]};
    }
  }
  u.nfreq = nfreq;
  u.naz = naz;
  qio::close_unit(kRaoUnit);
}

// The table held is the one of this name (trailing blanks do not count).
bool held(const UserRaos& u, std::string_view datfil) {
  return u.loaded && qio::without_trailing_blanks(u.lastfile) == qio::without_trailing_blanks(datfil);
}

// Headings written to a few decimals (every 360/13 degrees as 0, 27.69, ..,
// 332.3) leave the gap that closes the circle a little wider than the widest
// step (27.7 and single precision's rounding): a gap wider by this fraction
// still closes it.
constexpr double kStepSlack = 0.01;

// Where the table gives the RAOs of a heading.  Inside: at HEADING (the
// heading asked for, or the one a whole number of turns from it that the
// table's rows bracket), between rows MINA and MINA + 1 (counted from 1).
// Wrapped: the table's headings close the circle (the gap from its highest
// heading to its lowest taken a turn on is no wider than its widest step,
// give or take kStepSlack) and
// the heading falls in that gap: between row LAST (the highest heading) and
// row FIRST (the lowest, a turn on), a fraction A of the way.  Outside: a
// table over part of the circle, read elsewhere; HEADING and MINA then extend
// the end rows nearer the heading's direction, and WARN says whether the
// heading lies farther than half that end's step beyond it.
struct HeadingPlace {
  enum Kind { kInside, kWrapped, kOutside } kind = kInside;
  float heading = 0.0f;
  int mina = 1;
  int last = 0, first = 0;
  float a = 0.0f;
  bool warn = true;  // outside: the heading warning is due
};

HeadingPlace place_heading(const UserRaos& u, float theta) {
  const std::span<const float> da(u.degarr, static_cast<std::size_t>(u.naz));
  HeadingPlace p;
  p.heading = theta;
  int ier = 0;
  BSRCH(da, theta, ier, p.mina, u.naz);
  if (ier == 0) return p;
  p.kind = HeadingPlace::kOutside;
  if (!std::isfinite(theta)) return p;
  const bool ascending = u.degarr[u.naz - 1] > u.degarr[0];
  const int jlo = ascending ? 0 : u.naz - 1, jhi = ascending ? u.naz - 1 : 0;
  const double lo = u.degarr[jlo], hi = u.degarr[jhi];
  // The heading a whole number of turns away in [lo, lo + 360); within
  // kSameDirectionDeg of an end of the table (a heading reduced to [0, 360)
  // from just below 0 comes out just below 360), that end.
  double t = theta - 360.0 * std::floor((static_cast<double>(theta) - lo) / 360.0);
  if (t > hi && t - hi <= kSameDirectionDeg) t = hi;
  if (t > hi && lo + 360.0 - t <= kSameDirectionDeg) t = lo;
  if (t <= hi) {
    p.kind = HeadingPlace::kInside;
    p.heading = std::clamp(static_cast<float>(t), u.degarr[jlo], u.degarr[jhi]);
    BSRCH(da, p.heading, ier, p.mina, u.naz);
    return p;
  }
  double widest = 0.0;
  for (int j = 1; j < u.naz; ++j)
    widest = std::max(widest, std::fabs(static_cast<double>(u.degarr[j]) - u.degarr[j - 1]));
  const double gap = lo + 360.0 - hi;
  if (gap > widest * (1.0 + kStepSlack)) {
    // Extrapolated from the end nearer the heading's direction: a heading
    // just short of the lowest heading a turn on reads beyond the lowest
    // rows, not far beyond the highest.  Within half that end's step (a
    // platform yawing a little about the end of a half-circle table) the
    // end's own rows still govern the value, and no warning is given;
    // farther out, after the warning.
    const bool below = lo + 360.0 - t < t - hi;
    p.heading = static_cast<float>(below ? t - 360.0 : t);
    const double beyond = below ? lo + 360.0 - t : t - hi;
    const int e = below ? jlo : jhi, n = e == 0 ? 1 : e - 1;
    p.warn = beyond > 0.5 * std::fabs(static_cast<double>(u.degarr[e]) - u.degarr[n]);
    BSRCH(da, p.heading, ier, p.mina, u.naz);
    return p;
  }
  p.kind = HeadingPlace::kWrapped;
  p.last = jhi;
  p.first = jlo;
  // The fraction as CINTRP4 forms it, in single precision.
  p.a = (static_cast<float>(t) - u.degarr[jhi]) / static_cast<float>(gap);
  return p;
}

// A heading with three decimals, no blanks.
std::string degree_text(float d) { return qio::without_leading_blanks(qio::fmt_f(d, 14, 3)); }

// The heading warning, once per run: the frequency warning's two lines in
// its form, then the heading asked for and the table's span, and in server
// mode that the run stops here (it cannot answer "continue").  Any other
// answer than an abort goes on and extrapolates.
void heading_warning(UserRaos& u, float theta, int ioscrn) {
  const float lo = std::min(u.degarr[0], u.degarr[u.naz - 1]);
  const float hi = std::max(u.degarr[0], u.degarr[u.naz - 1]);
  table_range_warning({" ++> Warning: Heading outside user-supplied RAO range;",
                       "     \"continue\" to extrapolate outside available range.",
                       "     The relative heading " + degree_text(theta) + " deg is asked for;",
                       "     " + std::string(qio::without_trailing_blanks(u.lastfile)) + " spans " +
                           degree_text(lo) + " to " + degree_text(hi) + " deg, short of the whole circle."},
                      ioscrn, qio::kKeyboardUnit);
  u.heading_warned = true;
}

// The frequencies the table spans, lowest first.
std::pair<float, float> frequency_span(const UserRaos& u) {
  const float a = u.warray[0], b = u.warray[u.nfreq - 1];
  return {std::min(a, b), std::max(a, b)};
}

// The frequency warning, once per run: the system's two lines, then NEEDED
// (what the look-up needs, a line that ends before ";") and the table's
// span, its frequencies in DECIMALS decimals, with the item that selects it.
void frequency_warning(UserRaos& u, const std::string& needed, int decimals, int ioscrn) {
  const std::string name(qio::without_trailing_blanks(u.lastfile));
  const auto [lo, hi] = frequency_span(u);
  table_range_warning({" ++> Warning: Frequency outside user-supplied RAO range;",
                       "     \"continue\" to extrapolate outside available range.", "     " + needed + ";",
                       "     " + name + (name == "USERRAOS.txt" ? " (page 8 item 13)" : "") + " spans " +
                           frequency_text(lo, decimals) + " to " + frequency_text(hi, decimals) + " rad/s."},
                      ioscrn, qio::kKeyboardUnit);
  u.warned = true;
}

// The RAO of table TAB at frequency OM (bracketed by MINW, from 1) between
// the heading rows of PLACE, wrapped: as CINTRP4, heading first.
std::complex<float> wrapped_rao(const std::complex<float> (&tab)[UserRaos::kMaxHdg][UserRaos::kMaxFreq],
                                const float* warray, float om, int minw, const HeadingPlace& place) {
  const int i = minw - 1;
  const std::complex<float>* last = tab[place.last];
  const std::complex<float>* first = tab[place.first];
  const std::complex<float> c1 = last[i] + place.a * (first[i] - last[i]);
  const std::complex<float> c2 = last[i + 1] + place.a * (first[i + 1] - last[i + 1]);
  const float f = (om - warray[i]) / (warray[i + 1] - warray[i]);
  return c1 + f * (c2 - c1);
}

}  // namespace

void CINTRP4(std::span<const std::complex<float>> CPLXAR, std::span<const float> WARRAY,
             std::span<const float> ANGARR, float WVAL, float AVAL, std::complex<float>& CXOUT, int MINW, int MINA,
             int NFREQ, int NAZ) {
  (void)NFREQ;
  (void)NAZ;
  constexpr int ld = UserRaos::kMaxFreq;
  const int maxw = MINW + 1, maxa = MINA + 1;
  if (MINW < 1 || maxw > static_cast<int>(WARRAY.size()) || MINA < 1 || maxa > static_cast<int>(ANGARR.size()) ||
      static_cast<long>(CPLXAR.size()) < static_cast<long>(ld) * maxa)
    qio::internal_error("CINTRP4: bracket outside the table");
  auto at = [&](int i, int j) { return CPLXAR[static_cast<std::size_t>((j - 1) * ld + (i - 1))]; };
  const float a = (AVAL - ANGARR[MINA - 1]) / (ANGARR[maxa - 1] - ANGARR[MINA - 1]);
  const std::complex<float> c1 = at(MINW, MINA) + a * (at(MINW, maxa) - at(MINW, MINA));
  const std::complex<float> c2 = at(maxw, MINA) + a * (at(maxw, maxa) - at(maxw, MINA));
  const float f = (WVAL - WARRAY[MINW - 1]) / (WARRAY[maxw - 1] - WARRAY[MINW - 1]);
  CXOUT = c1 + f * (c2 - c1);
}

void UNITRAO(float, float, std::complex<float>& SGRAO, std::complex<float>& SWRAO, std::complex<float>& HVRAO,
             std::complex<float>& PTRAO, std::complex<float>& RLRAO, std::complex<float>& YWRAO) {
  const std::complex<float> step(0.5f, 0.8660254f);
  SGRAO = {std::sqrt(0.5f), std::sqrt(0.5f)};
  SWRAO = SGRAO * step;
  HVRAO = SWRAO * step;
  RLRAO = HVRAO * step;
  PTRAO = RLRAO * step;
  YWRAO = PTRAO * step;
}

void USRRAO(std::string_view DATFIL) {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const int ioscrn = t.EDUNIT;
  UserRaos& u = vessel_run::context().raos;
  if (!held(u, DATFIL)) load_table(u, DATFIL, ioscrn);

  const float theta = h.RAOANG[wc.IRAO - 1];
  const int nwp = t.NWP;
  const std::span<const float> wa(u.warray, static_cast<std::size_t>(u.nfreq));
  HeadingPlace place;
  if (u.ierr == 0) {
    place = place_heading(u, theta);
    if (place.kind == HeadingPlace::kOutside && place.warn && !u.heading_warned) heading_warning(u, theta, ioscrn);
  }
  for (int iw = 1; iw <= nwp; ++iw) {
    h.IW = iw;
    INDXUP();
    const float om = h.rl(h.LW);
    std::complex<float> v[6];  // surge, sway, heave, roll, pitch, yaw
    if (u.ierr == 0) {
      int ier = 0, minw = 1;
      BSRCH(wa, om, ier, minw, u.nfreq);
      if (ier != 0 && !u.warned) {
        const auto [lo, hi] = frequency_span(u);
        const int d = frequency_decimals(om, om < lo ? lo : hi);
        frequency_warning(u, "The frequency " + frequency_text(om, d) + " rad/s is asked for", d, ioscrn);
      }
      for (int d = 0; d < 6; ++d) {
        if (place.kind == HeadingPlace::kWrapped) {
          v[d] = wrapped_rao(u.table[d], u.warray, om, minw, place);
          continue;
        }
        const std::span<const std::complex<float>> tab(&u.table[d][0][0], UserRaos::kMaxFreq * UserRaos::kMaxHdg);
        CINTRP4(tab, std::span<const float>(u.warray, UserRaos::kMaxFreq),
                std::span<const float>(u.degarr, UserRaos::kMaxHdg), om, place.heading, v[d], minw, place.mina,
                u.nfreq, u.naz);
      }
    } else {
      UNITRAO(om, theta, v[0], v[1], v[2], v[4], v[3], v[5]);
    }
    const float k = h.rl(h.LWK);
    v[3] *= k;
    v[4] *= k;
    v[5] *= k;
    v[0] = v[0] + (h.VTCRP - t.VKG()) * v[4];
    v[1] = v[1] - (h.VTCRR - t.VKG()) * v[3];
    h.cx(h.LSG) = v[0];
    h.cx(h.LSW) = v[1];
    h.cx(h.LHV) = v[2];
    h.cx(h.LRL) = v[3];
    h.cx(h.LPT) = v[4];
    h.cx(h.LYA) = v[5];
  }
  h.IW = nwp + 1;
}

void read_user_raos(std::string_view DATFIL) {
  UserRaos& u = vessel_run::context().raos;
  if (!held(u, DATFIL)) load_table(u, DATFIL, tpcm().EDUNIT);
}

void check_user_rao_frequencies(std::span<const float> W, std::string_view DATFIL) {
  read_user_raos(DATFIL);
  UserRaos& u = vessel_run::context().raos;
  if (W.empty() || u.ierr != 0 || u.nfreq < 2 || u.warned) return;
  const float need_lo = *std::min_element(W.begin(), W.end());
  const float need_hi = *std::max_element(W.begin(), W.end());
  const auto [lo, hi] = frequency_span(u);
  if (!(need_lo < lo || need_hi > hi)) return;
  const int d = std::max(frequency_decimals(need_lo, lo), frequency_decimals(need_hi, hi));
  frequency_warning(u,
                    "The wave periods (T) of page 17 item 2 need " + frequency_text(need_lo, d) + " to " +
                        frequency_text(need_hi, d) + " rad/s",
                    d, tpcm().EDUNIT);
}
