// The user drift coefficient file.
#include "envloads/drift_user.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "envloads/circle_place.h"
#include "envloads/coefficient_jumps.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/table_range.h"
#include "vexnal/tables.h"

namespace envl {

// Holds the run's table of drift force coefficients and interpolates in it by wave heading and
// frequency. The first DRFTCB or read_drift_coefficients call loads the file, and a call with
// another file name loads again; check_drift_frequencies loads the same way and then compares
// frequency spans. During a load the counts NFREQ and NAZ stay zero until the rows have been
// accepted, and DRFTCB refuses to look up without them. WARN1 is shared, so a range warning from
// the early check silences the one in DRFTCB. The reset sets FRSTIM to 1, which forces a new load.
void reset_drift_run(DriftRun& r) {
  r.faces.FRSTCL = true;
  for (auto& v : r.faces.NUNIT) v[0] = v[1] = 0.0f;
  for (auto& v : r.faces.RFACET) v[0] = v[1] = 0.0f;
  DriftCoefTable& t = r.user;
  t.FRSTIM = 1;
  t.LASTFILE = "========     ";
  t.NFREQ = 0;
  t.NAZ = 0;
  for (float& v : t.ANGARR) v = 0.0f;
  for (float& v : t.WARRAY) v = 0.0f;
  for (auto& plane : t.COF)
    for (auto& col : plane)
      for (float& v : col) v = 0.0f;
  t.WARN1 = 0;
  t.IERR = 0;
  r.cyl.faults = 0;
  // Emptying the slot index is enough here: entries are reached through their slot numbers, so old
  // ones may stay in memory unread.
  r.cyl.slots.clear();
  r.wave_current.slots.clear();
}

}  // namespace envl

namespace {

using envl::DriftCoefTable;
using envl::kMaxDriftFreqs;
using envl::kMaxDriftHeadings;

constexpr int kUnit = envl::kUserTableUnit;
constexpr const char* kArray = " ++>  User-supplied drift force coefficient array ";

// Cuts or blank-fills a name to 13 characters for LASTFILE. Names must fit that width: a longer
// one would differ from its cut copy and be loaded again on each call.
std::string padded13(std::string_view s) {
  std::string r(s.substr(0, 13));
  if (r.size() < 13) r.append(13 - r.size(), ' ');
  return r;
}

// A count in three columns; one that is no number or does not fit shows stars.
std::string count3(float v) {
  // NaN and infinity have to be caught before the cast, since converting them to an integer is
  // undefined. 999 is printed, 1000 gives stars.
  if (!std::isfinite(v) || std::fabs(v) >= 1000.0f) return "***";
  return qio::fmt_i(static_cast<long long>(v), 3);
}

// Ends a load whose counts are out of range. The unit is closed first, because the stop at the end
// does not return to load.
[[noreturn]] void refuse(const std::string& second, const std::string& third, int IOOUT, int IOIN) {
  qio::close_unit(kUnit);
  qio::write_line(IOOUT, "");
  qio::write_line(IOOUT, kArray);
  qio::write_line(IOOUT, second);
  qio::write_line(IOOUT, third);
  qio::write_line(IOOUT, "");
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOOUT, IOIN, lback); });
}

void load(DriftCoefTable& t, std::string_view name13, int IOOUT, int IOIN) {
  t.FRSTIM = 0;
  // The name is noted before the file is opened, so from here on LASTFILE names the file being
  // read, not one already accepted.
  t.LASTFILE = padded13(name13);
  // Every message quotes the name without its trailing blanks.
  const std::string_view USERDAT = qio::without_trailing_blanks(name13);
  qio::close_unit(kUnit);
  t.IERR = qio::open_unit(kUnit, std::string(qio::without_trailing_blanks(USERDAT)), qio::Form::Text, qio::Mode::Read);
  if (t.IERR != 0) {
    qio::write_line(IOOUT, "");
    qio::write_line(IOOUT, std::string(" ++>  User-supplied drift force coefficients \"") +
                               std::string(USERDAT) + "\" not found.");
    if (const int e = qio::last_open_error(); e != 0) qio::write_line(IOOUT, "     Reason: " + qio::system_reason(e));
    qio::write_line(IOOUT, "");
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOOUT, IOIN, lback); });
  }
  // A failed load leaves no table behind.
  t.NFREQ = 0;
  t.NAZ = 0;
  // Whole counts, each within its table: one that does not fit shows stars.
  int counts[2] = {0, 0};
  read_table_counts(USERDAT, kUnit, counts, "DRFTCB", IOOUT, IOIN);
  // Two is the least count because each interpolation needs a bracket of two rows; the upper
  // limits are the fixed sizes of WARRAY, ANGARR and COF.
  const bool fok = counts[0] >= 2 && counts[0] <= kMaxDriftFreqs;
  const bool aok = counts[1] >= 2 && counts[1] <= kMaxDriftHeadings;
  if (!fok || !aok) {
    refuse("      dimensions = [" + count3(static_cast<float>(counts[0])) + "," + count3(static_cast<float>(counts[1])) +
               "] out of range; allowable",
           "      dimensions = [" + qio::fmt_i(kMaxDriftFreqs, 3) + "," + qio::fmt_i(kMaxDriftHeadings, 3) + "]",
           IOOUT, IOIN);
  }
  const int nfreq = counts[0];
  const int naz = counts[1];
  // Headings and the first heading's frequencies strictly ascending or
  // descending (a repeated one leaves a bracket of no width), frequencies
  // from zero up; every later heading lists the first's frequencies (the
  // look-up takes the first's), so a count that misses the rows shows.
  for (int j = 0; j < naz; ++j) {
    float hdg = 0.0f;
    read_table_row(USERDAT, kUnit, std::span<float>(&hdg, 1), "DRFTCB", IOOUT, IOIN);
    // The heading is checked in radians, as it is stored, and before it is stored, so that rows 0
    // to j-1 hold accepted headings only. A row of 180 degrees is kept as 3.14159.
    check_table_column(USERDAT, kUnit, TableColumn::Heading, t.ANGARR, j, hdg / kDegPerRad, IOOUT, IOIN);
    t.ANGARR[j] = hdg / kDegPerRad;
    for (int i = 0; i < nfreq; ++i) {
      // One row: v[0] is the frequency, v[1] to v[3] are the coefficients of components 1 to 3,
      // which go to the planes COF[0] to COF[2].
      float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      read_table_row(USERDAT, kUnit, v, "DRFTCB", IOOUT, IOIN);
      if (j == 0)
        check_table_column(USERDAT, kUnit, TableColumn::Frequency, t.WARRAY, i, v[0], IOOUT, IOIN);
      else
        check_same_frequency(USERDAT, kUnit, t.WARRAY[i], v[0], IOOUT, IOIN);
      check_coefficients(USERDAT, kUnit, std::span<const float>(v + 1, 3), IOOUT, IOIN);
      t.COF[0][j][i] = v[1];
      t.COF[1][j][i] = v[2];
      t.COF[2][j][i] = v[3];
      if (j == 0) t.WARRAY[i] = v[0];
    }
  }
  // Set only after the last row has passed its checks. A load that stops earlier leaves both
  // counts at zero, and DRFTCB then ends in an internal error instead of reading half a table.
  t.NFREQ = nfreq;
  t.NAZ = naz;
  HCLOSE(kUnit, USERDAT, "DRFTCB", IOOUT);
  envl::warn_of_direction_clashes(t, USERDAT, IOOUT);
}

// The frequencies the table spans, lowest first.
std::pair<float, float> frequency_span(const DriftCoefTable& t) {
  // The frequencies run strictly one way, so the two ends are the extremes; min and max put them
  // in order for a descending table. NFREQ must be at least 1.
  const float a = t.WARRAY[0], b = t.WARRAY[t.NFREQ - 1];
  return {std::min(a, b), std::max(a, b)};
}

// The system's two lines of the range warning.
std::vector<std::string> range_lines() {
  return {" ++> Warning: Frequency outside user-supplied drift coefficient",
          "     range; \"continue\" to extrapolate outside available range."};
}

// "     DRFTCOFS.txt (page 10 item 22) spans 0.2000 to 0.6000 rad/s.": the
// table, the item that selects it (the wave force model, or those of the
// three components when they differ) and its span in DECIMALS decimals.
std::string span_line(const DriftCoefTable& t, int decimals) {
  const std::string name(qio::without_trailing_blanks(t.LASTFILE));
  const std::string item = name == "DRFTCOFS.txt"
                               ? " (page 10 " + finding::model_items(22, tpcm().LWVCOF(), tpcm().EDUNIT) + ")"
                               : "";
  const auto [lo, hi] = frequency_span(t);
  return "     " + name + item + " spans " + frequency_text(lo, decimals) + " to " + frequency_text(hi, decimals) +
         " rad/s.";
}

}  // namespace

// Interpolates along the heading at both frequencies of the bracket, then between the two results
// along the frequency. With coefficients 1 and 3 at the lower frequency, 2 and 6 at the upper, and
// the heading halfway, ylo is 2 and yhi is 4; a quarter of the way in frequency gives 2.5.
void INTRP4(std::span<const float> COFARR, std::span<const float> WARRAY, std::span<const float> ANGARR, float WVAL,
            float AVAL, float& OUTVAL, int MINW, int MINA, int /*NFREQ*/, int /*NAZ*/) {
  const int ma = MINA - 1, mw = MINW - 1;
  // The stride is the full kMaxDriftFreqs, not the count in use, because COF is stored at its
  // declared size.
  auto c = [&](int iw, int ia) { return COFARR[static_cast<std::size_t>(ia) * kMaxDriftFreqs + iw]; };
  const float fa = (AVAL - ANGARR[ma]) / (ANGARR[ma + 1] - ANGARR[ma]);
  const float ylo = c(mw, ma) + fa * (c(mw, ma + 1) - c(mw, ma));
  const float yhi = c(mw + 1, ma) + fa * (c(mw + 1, ma + 1) - c(mw + 1, ma));
  const float fw = (WVAL - WARRAY[mw]) / (WARRAY[mw + 1] - WARRAY[mw]);
  OUTVAL = ylo + fw * (yhi - ylo);
}

float DRFTCB(float WCOMOV, int LCOMP, float ANGLE, int IOOUT, int IOIN, std::string_view USERDAT) {
  DriftCoefTable& t = envl::envloads_run().drift.user;
  if (t.FRSTIM == 1 || qio::without_trailing_blanks(USERDAT) != qio::without_trailing_blanks(t.LASTFILE))
    load(t, USERDAT, IOOUT, IOIN);
  if (LCOMP < 1 || LCOMP > 3) qio::internal_error("DRFTCB: component " + std::to_string(LCOMP));
  if (t.NFREQ < 2 || t.NAZ < 2) qio::internal_error("DRFTCB: no drift coefficient table");
  // ANGLE says where the waves come from and the table where they go, so half a turn is added
  // before the search.
  float a = REDRAD(ANGLE + kPi);
  const std::span<const float> headings(t.ANGARR, static_cast<std::size_t>(t.NAZ));
  int iera = 0, mina = 1, ierw = 0, minw = 1;
  BSRCH(headings, a, iera, mina, t.NAZ);
  // Outside the headings as written: across the table's ends
  // (envloads/circle_place.h).
  envl::CirclePlace place;
  if (iera != 0) {
    place = envl::place_on_circle(headings, a);
    if (!place.wrapped) {
      a = place.angle;
      // The first search was made with the old angle, so its index no longer fits once the angle
      // has been replaced; it has to be searched again.
      BSRCH(headings, a, iera, mina, t.NAZ);
    }
  }
  // A frequency outside the table does not end the look-up. The flag ierw only leads to the
  // warning, and the interpolation goes on from minw beyond the end pair.
  BSRCH(std::span<const float>(t.WARRAY, t.NFREQ), WCOMOV, ierw, minw, t.NFREQ);
  if (ierw != 0 && t.WARN1 == 0) {
    const auto [lo, hi] = frequency_span(t);
    // The decimals are chosen against the end of the table that was passed: for a span of 0.2 to
    // 0.6, asking for 0.65 compares with 0.6, asking for 0.15 with 0.2.
    const int d = frequency_decimals(WCOMOV, WCOMOV < lo ? lo : hi);
    std::vector<std::string> lines = range_lines();
    // With the current correction the table is read at the frequency of
    // each wave in the current, not at the wave periods' own.
    const TPCM& c = tpcm();
    if (c.LCURNT == 1 && c.CURCOR() == 1) {
      lines.push_back("     The frequency " + frequency_text(WCOMOV, d) +
                      " rad/s is asked for (the current shifts the waves'");
      lines.push_back("     frequencies: current correction of drift forces, page 10 item 26);");
    } else {
      lines.push_back("     The frequency " + frequency_text(WCOMOV, d) + " rad/s is asked for;");
    }
    lines.push_back(span_line(t, d));
    // Set before the warning is given, so the flag also holds when the warning ends in a stop.
    t.WARN1 = 1;
    table_range_warning(lines, IOOUT, IOIN);
  }
  float out = 0.0f;
  // INTRP4 cannot serve here: it pairs neighbouring rows and divides by the difference of their
  // headings, while this gap runs across the end of the circle. The fraction comes ready from
  // place_on_circle; 0 gives the last row, 1 the first.
  if (place.wrapped) {
    // Bilinear as INTRP4, between the last heading's row and the first's.
    const auto& plane = t.COF[LCOMP - 1];
    const int mw = minw - 1;
    const float fa = place.fraction;
    const float* last = plane[place.last];
    const float* first = plane[place.first];
    const float ylo = last[mw] + fa * (first[mw] - last[mw]);
    const float yhi = last[mw + 1] + fa * (first[mw + 1] - last[mw + 1]);
    const float fw = (WCOMOV - t.WARRAY[mw]) / (t.WARRAY[mw + 1] - t.WARRAY[mw]);
    return ylo + fw * (yhi - ylo);
  }
  INTRP4(std::span<const float>(&t.COF[LCOMP - 1][0][0], kMaxDriftHeadings * kMaxDriftFreqs), t.WARRAY, t.ANGARR,
         WCOMOV, a, out, minw, mina, t.NFREQ, t.NAZ);
  return out;
}

void envl::read_drift_coefficients(std::string_view USERDAT, int IOOUT) {
  DriftCoefTable& t = envl::envloads_run().drift.user;
  if (t.FRSTIM == 1 || qio::without_trailing_blanks(USERDAT) != qio::without_trailing_blanks(t.LASTFILE))
    load(t, USERDAT, IOOUT, qio::kKeyboardUnit);
}

void envl::check_drift_frequencies(std::span<const float> W, std::string_view USERDAT, int IOOUT) {
  // The table is read even when W is empty or the warning has been given, so a bad file stops the
  // run here in these cases too.
  read_drift_coefficients(USERDAT, IOOUT);
  DriftCoefTable& t = envl::envloads_run().drift.user;
  if (W.empty() || t.WARN1 != 0) return;
  const float need_lo = *std::min_element(W.begin(), W.end());
  const float need_hi = *std::max_element(W.begin(), W.end());
  const auto [lo, hi] = frequency_span(t);
  // One end outside is enough: needing 0.15 to 0.5 from a table of 0.2 to 0.6 warns because of the
  // 0.15 alone.
  if (!(need_lo < lo || need_hi > hi)) return;
  const int d = std::max(frequency_decimals(need_lo, lo), frequency_decimals(need_hi, hi));
  std::vector<std::string> lines = range_lines();
  lines.push_back("     The wave periods (T) of page 17 item 2 need " + frequency_text(need_lo, d) + " to " +
                  frequency_text(need_hi, d) + " rad/s;");
  lines.push_back(span_line(t, d));
  t.WARN1 = 1;
  table_range_warning(lines, IOOUT, qio::kKeyboardUnit);
}

// The trailing blanks bring each name to 13 characters. Types 13 and 10 accept only body codes 2
// and 3, and another code falls through to the internal error; for other types ISPM is not looked
// at.
std::string DRIFT_FILE_NAME(int SIMTYP, int ISPM) {
  if (SIMTYP == 13) {
    if (ISPM == 2) return "BUOYDRFT.txt ";
    if (ISPM == 3) return "TANKDRFT.txt ";
  } else if (SIMTYP == 10) {
    if (ISPM == 2) return "TUGDRFT.txt  ";
    if (ISPM == 3) return "BARGDRFT.txt ";
  } else {
    return "DRFTCOFS.txt ";
  }
  qio::internal_error("drift coefficient file: no file name for case type " + std::to_string(SIMTYP) +
                      " and body code " + std::to_string(ISPM));
}
