// The vessel RAO report pages.
#include "vessel/rao_pages.h"

#include <cmath>
#include <complex>
#include <string>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace rao_pages {

// Lays out the regular-wave RAO pages on the report unit, with tabbed copies on unit 14 when
// IPLOTS is 1 and curve records there when it is 2. RUTIL gathers the selected degrees of freedom
// into NCOL and IDCLMN and calls RAOOUT, which starts each page with headr2 and prints one row per
// frequency. LFRFLG and IRAO must be set beforehand: they choose force or response pages and the
// heading. The frequency loops run on the shared word IW and call INDXUP, after which locations
// such as LWK and LSG belong to that frequency, so IW is changed on return.
void PageText::page() {
  const TPCM& t = tpcm();
  PAGE(t.IUNIT, t.EDUNIT, 1, 99);
  if (keep_) kept_.emplace_back("\f");
}

void PageText::line(std::string_view text) {
  qio::write_line(tpcm().IUNIT, text);
  if (keep_) kept_.emplace_back(text);
}

void PageText::lines(const std::vector<std::string>& records) {
  for (const std::string& r : records) line(r);
}

// Writes straight to the unit instead of through line(), which would append to kept_ while it is
// being walked. The kept text is left as it was, so a page can be replayed more than once; without
// keep_ there is nothing to write.
void PageText::replay() const {
  const TPCM& t = tpcm();
  for (const std::string& s : kept_) {
    if (s == "\f") {
      PAGE(t.IUNIT, t.EDUNIT, 1, 99);
    } else {
      qio::write_line(t.IUNIT, s);
    }
  }
}

namespace {

constexpr char kWaveBlock[] =
    "(1X,/,/,5X,'----  REGULAR',' WAVE DATA:  WAVE HEADING        =',F6.1+,' DEG',/,31X,'WAVE ',A7,'        =',"
    "F6.1+,1X,A3,/,31X,'VESSEL SPEED        =',F6.1+,1X,A2,'/SEC')";

std::vector<std::string> title_box() {
  const std::string edge = "   **" + std::string(72, ' ') + "**";
  // The title record is 3 + 15 + 30 + 17 + 14 = 79 columns wide, the same as the edge records, so
  // a change to the wording needs the star runs adjusted.
  const std::string mid =
      "   " + std::string(15, '*') + "  II.  UNMOORED VESSEL MOTION " + "CHARACTERISTICS  " + std::string(14, '*');
  return {edge, mid, edge};
}

}  // namespace

void headr2(bool ROLINF, PageText& T) {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  T.page();
  const std::vector<std::string> box = title_box();
  T.lines(box);
  if (t.IPLOTS == 1) {
    for (const std::string& s : box) qio::write_line(14, s);
  }
  // TOGGLE gets a copy because RAOOUT still reads LSLPHT. The header names the wave quantity held
  // in SLPHT, while the third column of the page shows its converted counterpart.
  int ltemp = t.LSLPHT;
  std::string ampun = CAPUN(t.NUNTS + 2).substr(0, 3);
  if (t.LSLPHT != 0) ampun = "DEG";
  TOGGLE(ltemp);
  const float heading = h.RAOANG[wc.IRAO - 1];
  const std::string word = CAPUN(ltemp + 10);
  const std::string lunit = CAPUN(t.NUNTS + 2);
  const auto block = qio::format_records(kWaveBlock, {heading, word, t.SLPHT, ampun, t.VFWD(), lunit});
  T.lines(block);
  const float dir = t.VFWD() != 0.0f ? t.VGLDIR() : 0.0f;
  T.line(qio::format("(31X,'DIRECTION OF MOTION =',F6.1,1X,'DEG')", {dir}));
  // GAMRLI is turned into percent here, so 0.1 prints as 5.0; RLDAMP is printed unchanged and must
  // already be in percent.
  const float gamrq = t.LRLDMP() == 0 ? 50.0f * h.GAMRLI : t.RLDAMP();
  if (h.LFRFLG == 0 && ROLINF && t.VESTYP() == 1) {
    T.line(qio::format("(31X,'ROLL DAMPING        =',F6.1,1X,'PERCENT')", {gamrq}));
  } else {
    // The blank record stands in for the damping line, so the columns below start on the same row
    // either way.
    T.line("");
  }
  T.line("");
  T.line("");
  if (t.IPLOTS == 1) {
    for (const std::string& s : block) qio::write_line(14, s);
  }
}

}  // namespace rao_pages

void HEADR2(bool ROLINF) {
  rao_pages::PageText T;
  rao_pages::headr2(ROLINF, T);
}

namespace {

void SCALEF(rao_pages::PageText& T) {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const bool metric = t.NUNTS == 1;
  const std::string force = metric ? "M.TON/DEG" : "KIPS/DEG";
  const std::string heave = metric ? "M.TON/METER" : "KIPS/FT";
  const std::string moment = metric ? "M.TON-METER/DEG" : "FT-KIPS/DEG";
  const auto head = qio::format_records("(1X,/,/,5X,'----  REGULAR WAVE FORCE/TORQUE SCALE FACTORS','  ----',/)", {});
  T.lines(head);
  if (t.IPLOTS == 1) {
    for (const std::string& s : head) qio::write_line(14, s);
  }
  // All six factors are listed, whatever columns the page shows: 1 and 2 are forces per degree, 3
  // is force per length and 4 to 6 are moments per degree.
  for (int i = 1; i <= 6; ++i) {
    const std::string& label = i < 3 ? force : (i == 3 ? heave : moment);
    std::string padded = label;
    // A Fortran A15 field right-justifies shorter text, so the label is filled to 15 characters to
    // keep the units left-aligned.
    padded.resize(15, ' ');
    const std::string line =
        qio::format("(7X,A5,' ..................................',F12.1+,1X,A15)", {DOF(i), h.SCALE[i - 1], padded});
    T.line(line);
    if (t.IPLOTS == 1) qio::write_line(14, line);
  }
  const std::string centre =
      t.LCGFLG == 1 ? std::string("vessel center of gravity (VKG)") : std::string("\"natural\" roll and pitch centers");
  T.lines(qio::format_records("(/,/,' ++> Note: Moments evaluated about ',A)", {centre}));
}

}  // namespace

// A page goes out as soon as the third selection is found, and what remains after the loop makes a
// second one. With 1, 3, 4 and 5 selected, the first page holds 1, 3 and 4 and is called with
// true, since 4 is on it; the second holds 5 and is called with false. With 1 to 4 selected, the
// first call passes false and the second true.
void RUTIL() {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  int selected = 0;
  h.NCOL = 0;
  int pending = t.MOTION[3] == 1 ? 1 : 0;
  for (int i = 1; i <= 6; ++i) {
    if (t.MOTION[i - 1] == 0) continue;
    ++selected;
    ++h.NCOL;
    h.IDCLMN[h.NCOL - 1] = i;
    if (selected == 3) {
      if (i >= 4 && pending == 1) {
        RAOOUT(true);
        pending = 0;
      } else {
        RAOOUT(false);
      }
      h.NCOL = 0;
    }
  }
  // Exactly three selections were already written inside the loop, and none at all gives no page.
  if (selected != 0 && selected != 3) RAOOUT(pending == 1);
}

namespace {


// The value of column c at the current frequency after the centre transfer.
std::complex<float> column_value(const TPCM& t, const HimemRecord& h, int c, float ctmpr, float ctmpp, float ctmprf,
                                 float ctmppf) {
  // Each degree of freedom has its own run of NARRAY entries, so column 4 at IW 2 is entry 3 *
  // NARRAY + 2.
  const int entry = (h.IDCLMN[c] - 1) * h.NARRAY + h.IW;
  std::complex<float> v = h.cx(entry);
  // Forces move the LPT and LRL entries by a share of LSG and LSW; responses move LSG and LSW by a
  // share of LPT and LRL. Other entries pass unchanged. The sum is made in a copy, so the stored
  // arrays keep their own centre and a repeated page does not shift them twice.
  if (t.LCGFLG == 1) {
    if (h.LFRFLG == 1) {
      if (entry == h.LPT) v = v + ctmppf * h.cx(h.LSG);
      if (entry == h.LRL) v = v - ctmprf * h.cx(h.LSW);
    } else {
      if (entry == h.LSG) v = v - ctmpp * h.cx(h.LPT);
      if (entry == h.LSW) v = v + ctmpr * h.cx(h.LRL);
    }
  }
  return v;
}

}  // namespace

// NCOL must not exceed 3, since the label arrays hold three columns and amp holds three pairs. An
// LFRFLG of 1 gives the force page and any other value the response page.
void RAOOUT(bool ROLINF) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const bool force = h.LFRFLG == 1;
  const std::string encntr = t.VFWD() != 0.0f ? "ENCOUNTER" : std::string(9, ' ');
  const std::string tab = "\t";
  const std::string ampph = "AM/PHASE";
  const float beta = (h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / kDegPerRad;
  const float vcomp = t.VFWD() * std::cos(beta);
  const bool mirror = t.IPLOTS == 1;
  const int ncol = h.NCOL;
  std::string cdum[3], frsthf[3], scndhf[3];
  for (int c = 0; c < ncol; ++c) {
    const bool rot = h.IDCLMN[c] >= 4;
    const bool metric = t.NUNTS == 1;
    if (!rot) {
      cdum[c] = metric ? "( M./ M.)" : "(FT./FT.)";
      frsthf[c] = metric ? "  M" : " FT";
      scndhf[c] = metric ? "M  " : "FT ";
    } else if (t.LENDEG == 1) {
      cdum[c] = metric ? "(DEG/ M.)" : "(DEG/FT.)";
      frsthf[c] = "DEG";
      scndhf[c] = metric ? "M  " : "FT ";
    } else {
      cdum[c] = "(DEG/DEG)";
      frsthf[c] = "DEG";
      scndhf[c] = "DEG";
    }
    cdum[c].resize(15, ' ');
  }
  const float ctmpr = h.VTCRR - t.VKG(), ctmpp = h.VTCRP - t.VKG();
  // A metacentric height that is not positive gives a zero arm, which avoids the division and
  // leaves the force columns untransferred.
  const float ctmprf = h.GMT > 0.0f ? ctmpr / h.GMT : 0.0f;
  const float ctmppf = h.GML > 0.0f ? ctmpp / h.GML : 0.0f;
  // Needs INDXUP to have run for the current IW. With w = 1, k = 0.03 and a speed component of 10
  // along the waves, the encounter period is 6.283 / 0.7 = 8.98 rather than 6.28.
  const auto period = [&]() {
    const float w = h.rl(h.LW), k = h.rl(h.LWK);
    return t.VFWD() != 0.0f ? kTwoPi / (w - k * vcomp) : t.T[h.IW - 1];
  };
  // Force values and translations keep their stored amplitude. A rotation of 0.01 rad per unit
  // length at k = 0.02 becomes 0.57 degrees per unit length when LENDEG is 1, otherwise 0.01 /
  // 0.02 = 0.5 degrees per degree of wave slope.
  const auto scaled = [&](int c, std::complex<float> v) {
    float a = std::abs(v);
    if (!force && h.IDCLMN[c] >= 4) a = t.LENDEG == 1 ? a * kDegPerRad : a / h.rl(h.LWK);
    return a;
  };

  for (;;) {
    rao_pages::PageText T;
    rao_pages::headr2(ROLINF, T);
    const char* title = force ? "(29X,'+++  DIMENSIONLESS DRIVING FORCE/TORQUE RAOS  +++',/,/)"
                              : "(29X,'+++  QUASI-LINEAR RESPONSE RAOS (S.A./S.A.)  +++',/,/)";
    const auto title_lines = qio::format_records(title, {});
    T.lines(title_lines);
    if (mirror) {
      for (const auto& s : title_lines) qio::write_line(14, s);
    }
    if (!force && t.AUXVSH() != 0) {
      const auto note = qio::format_records("(' >>> NOTE:  The following RAO data are USER-SUPPLIED',/)", {});
      T.lines(note);
      if (mirror) {
        for (const auto& s : note) qio::write_line(14, s);
      }
    }
    {
      qio::Items items{encntr};
      for (int c = 0; c < ncol; ++c) items.emplace_back(DOF(h.IDCLMN[c]));
      T.line(qio::format("(1X,A9,24X,A8,9X,A8,9X,A8)", items));
      if (mirror) {
        // Three tabs pass the period, length and wave columns; each degree of freedom then takes
        // two tabs, one for its amplitude and one for its phase.
        qio::Items m{encntr, tab, tab, tab};
        for (int c = 0; c < ncol; ++c) {
          m.emplace_back(DOF(h.IDCLMN[c]));
          m.emplace_back(tab);
          m.emplace_back(tab);
        }
        qio::lwrite(14, m);
      }
    }
    if (!force) {
      qio::Items items;
      for (int c = 0; c < ncol; ++c) items.emplace_back(cdum[c].substr(0, 9));
      T.line(qio::format("(28X,3(4X,A9,4X))", items));
      if (mirror) {
        qio::Items m{tab, tab, tab};
        for (int c = 0; c < ncol; ++c) {
          m.emplace_back(cdum[c]);
          m.emplace_back(tab);
          m.emplace_back(tab);
        }
        qio::lwrite(14, m);
      }
    }
    const std::string word = CAPUN(t.LSLPHT + 10);
    {
      qio::Items items{word.substr(0, 6)};
      for (int c = 0; c < ncol; ++c) items.emplace_back(ampph);
      T.lines(qio::format_records(
          "(3X,'WAVE',5X,'WAVE',4X,'WAVE',/,2X,'PERIOD',3X,'LENGTH',3X,A6,3(7X,A8,2X))", items));
      if (mirror) {
        qio::lwrite(14, {"WAVE", tab, "WAVE", tab, "WAVE", tab});
        qio::Items m{"PERIOD", tab, "LENGTH", tab, word, tab};
        for (int c = 0; c < ncol; ++c) {
          m.emplace_back(ampph);
          m.emplace_back(tab);
          m.emplace_back(tab);
        }
        qio::lwrite(14, m);
      }
    }
    const std::string lunit = CAPUN(t.NUNTS + 2);
    std::string deglen = "DEG";
    if (t.LSLPHT == 1) deglen = lunit.substr(0, 3);
    T.lines(qio::format_records("(2X,'(SEC)',5X,'(',A2,')',4X,'(',A3,')',/,/)", {lunit, deglen}));
    if (mirror) qio::lwrite(14, {"(SEC)", tab, lunit, tab, deglen});

    for (h.IW = 1; h.IW <= t.NWP; ++h.IW) {
      INDXUP();
      const float k = h.rl(h.LWK);
      float amp[6] = {};
      for (int c = 0; c < ncol; ++c) {
        const std::complex<float> v = column_value(t, h, c, ctmpr, ctmpp, ctmprf, ctmppf);
        amp[2 * c] = scaled(c, v);
        amp[2 * c + 1] = PHASE(v);
      }
      // SLPHT is a slope in degrees when LSLPHT is 1 and is converted to a height, otherwise the
      // reverse. A slope of 2 at k = 0.02 gives 2 * 2 / 57.3 / 0.02 = 3.49, and a height of 3.49
      // gives back 2.
      const float third =
          t.LSLPHT == 1 ? 2.0f * t.SLPHT / kDegPerRad / k : t.SLPHT * k * kDegPerRad / 2.0f;
      const float per = period();
      const float wlen = kTwoPi / k;
      qio::Items items{per, wlen, third};
      for (int j = 0; j < 2 * ncol; ++j) items.emplace_back(amp[j]);
      T.line(qio::format("(2X,F6.2+,2X,F7.1+,2X,F6.2+,3(F10.3+,'/',F6.1))", items));
      if (mirror) {
        qio::Items m{per, tab, wlen, tab, third, tab};
        for (int j = 0; j < 2 * ncol; ++j) {
          m.emplace_back(amp[j]);
          m.emplace_back(tab);
        }
        qio::lwrite(14, m);
      }
    }
    if (force) {
      SCALEF(T);
    } else {
      const std::string centre = t.LCGFLG == 1 ? std::string("vessel center of gravity (VKG)")
                                               : std::string("\"natural\" pitch and roll centers");
      T.lines(qio::format_records("(/,/,' >>> Note: Surge and sway RAOs evaluated at ',A)", {centre}));
    }
    // Pages on a separate report unit are written once. On the screen unit the answer left in
    // LBACK decides: above -1 the loop ends, otherwise the page is built again from the records.
    if (t.IUNIT != t.EDUNIT) break;
    PRSRET(t.EDUNIT, 5, t.LBACK);
    if (t.LBACK > -1) break;
  }

  if (t.IPLOTS == 2) {
    const std::string xlabel = "ENCOUNTER PERIOD IN SECONDS   ";
    for (int c = 0; c < ncol; ++c) {
      qio::fwrite(14, "(I5)", {h.NCURV});
      qio::fwrite(14, "(A)", {xlabel});
      if (force) {
        qio::fwrite(14, "(A)", {"DIMENSIONLESS RAO"});
        qio::fwrite(14, "('FORCE/TORQUE RAO (S.A./S.A.) FOR WAVE HEADING',F8.2,' DEGREES')",
                    {h.RAOANG[wc.IRAO - 1]});
      } else {
        qio::fwrite(14, "(A3,' PER ',A3)", {frsthf[c], scndhf[c]});
        qio::fwrite(14, "('RESPONSE RAO (S.A./S.A.) FOR WAVE HEADING',F8.2,' DEGREES')", {h.RAOANG[wc.IRAO - 1]});
      }
      qio::fwrite(14, "(I5)", {t.NWP});
      qio::fwrite(14, "(I5)", {h.IXFLAG});
      // The periods are written with the first curve after IXFLAG was set; clearing it here makes
      // later curves carry a 0 in that record and no periods of their own.
      if (h.IXFLAG != 0) {
        for (h.IW = 1; h.IW <= t.NWP; ++h.IW) {
          INDXUP();
          qio::fwrite(14, "(F8.2)", {period()});
        }
        h.IXFLAG = 0;
      }
      for (h.IW = 1; h.IW <= t.NWP; ++h.IW) {
        INDXUP();
        qio::fwrite(14, "(F8.2)", {scaled(c, column_value(t, h, c, ctmpr, ctmpp, ctmprf, ctmppf))});
      }
      qio::fwrite(14, "(A)", {DOF(h.IDCLMN[c])});
    }
  }
}
