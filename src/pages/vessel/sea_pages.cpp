/*
 * Runs the editor pages for irregular waves and for background swell. Each page loops: it draws
 * its items from the case record, asks for an item number, serves help or edits the chosen value,
 * and ends when the answer is zero or negative or a jump is typed. The functions that write an
 * item on the screen also write it above its prompt, so the two stay alike. The wave type decides
 * which items are drawn. When LCOPY is not zero, a page is drawn once for the copy and left
 * without a question.
 */
#include "pages/vessel/sea_pages.h"

#include <algorithm>
#include <span>
#include <string>

#include "pages/vessel/sea_help.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/autorp.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"
#include "vexnal/variance_share.h"
#include "vexnal/waves.h"

namespace {

constexpr const char* kPsdHeader = " Specify spectral densities at regular wave periods";

std::string a5(std::string_view s) { return qio::fmt_a(s, 5); }
std::string name23(int code) { return WAVPRT(code).substr(0, 23); }

// The shared table of spectral densities, NWP entries (kept within the table).
void psd_editor(TPCM& S) {
  // The upper bound and the capacity given to AUTORP are the same 100, so both must change
  // together if the table's size does. The random-sea and swell pages open this one table.
  const int n = std::clamp(static_cast<int>(S.NWP), 0, 100);
  AUTORP(kPsdHeader, S.USRPSD, n, 100, S.EDUNIT, qio::kKeyboardUnit, S.LCOPY, S.LBACK, S.IPAG);
}

// A list of the page (count n within 0..cap, cap within the array).
void list_editor(std::string_view header, std::span<float> a, int n, int cap, TPCM& S) {
  // The array must not be empty, since std::clamp needs its low limit not to exceed its high one.
  // The cap is settled first because n is clamped to it: a cap of 6 on a four-entry array becomes
  // 4, and a count of 5 then becomes 4 too. The caller's count keeps its value, as n is a copy.
  cap = std::clamp(cap, 1, static_cast<int>(a.size()));
  n = std::clamp(n, 0, cap);
  AUTORP(header, a, n, cap, S.EDUNIT, qio::kKeyboardUnit, S.LCOPY, S.LBACK, S.IPAG);
}

// Asks a value again while it is negative.
void ask_nonnegative(float& x, int u) {
  // Zero is accepted, which is why the screen tests the shape parameters for positive values
  // before it lists the Alpha item.
  do {
    ENTERF(x, u, qio::kKeyboardUnit);
  } while (x < 0.0f);
}

void spectrum_list(int u) {
  // Entry k shows the name of code k - 1, and both menus store answer - 1. These must stay in
  // step: entry 10 is code 9, Ochi-Hubble.
  for (int k = 1; k <= 11; ++k) qio::write_line(u, qio::fmt_i(k, 3) + ") " + name23(k - 1));
}

}  // namespace

// HS and TP belong to the calling page, which keeps them between uses during one visit. They are
// trial values for this calculation and do not touch the height and period of the case.
void jonswap_alpha(float PL, float PG, float GAMMA, int NUNTS, float& HS, float& TP, int IOSCRN, int KBD_) {
  WRTLIN("Enter [Sig. Height, Peak Period]: ", 34, IOSCRN);
  float third = 0.0f;
  bool CR = false;
  CRREAL(HS, TP, third, CR, KBD_, 2);
  // This also protects the division by TP below.
  if (CR || HS <= 0.0f || TP <= 0.0f) return;
  float A = 0.0f;
  JONSVAL(PL, PG, GAMMA, A, IOSCRN);
  // Gravity must be in the length unit of HS, so that the units cancel and alpha is a pure number.
  const float g = NUNTS == 0 ? kGravityEnglish : kGravityMetric;
  const float wp = kTwoPi / TP;
  const float h = 0.25f * HS;
  // A quarter of HS, squared, is the variance of the surface elevation. With metric HS = 4 and TP
  // = 10, h is 1 and wp^4 is 0.1559; if JONSVAL gives A = 0.2, alpha is 0.1559 / 0.2 / 96.2 =
  // 0.0081.
  const float alpha = h * h * (wp * wp * wp * wp) / A / (g * g);
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " ++> The JONSWAP \"Alpha\" Parameter is:" + qio::fmt_f(alpha, 8, 4));
  int ignored = 0;
  PRSRET(IOSCRN, KBD_, ignored);
}

namespace {

// Draws and edits the random-sea page on the shared case record, to which it holds a reference, so
// an edit takes effect at once. Only HS and TP are its own; they last as long as the object, which
// MORRAN makes once per visit.
struct RandomSea {
  TPCM& t;
  float HS = 0.0f, TP = 0.0f;
  int u() const { return t.EDUNIT; }
  void put(const std::string& s) { qio::write_line(u(), s); }
  bool jonswap() const { return reads_peak_shape(t.WAVTYP); }
  int ochi_count() const {
    // A count outside the limits falls back to the maximum, so the rows drawn stay within it: with
    // a limit of 4, a stored 7 draws 4 values.
    return (t.N_OCHI_COMP >= 0 && t.N_OCHI_COMP <= t.MAXSHT()) ? t.N_OCHI_COMP : t.MAXSHT();
  }

  void line4() { put("  4) Wave heading: " + qio::fmt_f(t.SEAHDG[0], 8, 2) + " degrees"); }
  void line5() {
    put("  5) Number of Ochi-Hubble wave components ........." + std::string(" ") + "(Max " +
        qio::fmt_i(t.MAXSHT(), 2) + "): " + qio::fmt_i(t.N_OCHI_COMP, 2));
  }
  void line6() { put("  6) Significant height:   " + qio::fmt_f(t.SWHT[0], 8, 2) + UNITP(7 + t.NUNTS)); }
  void line7() { put("  7) Spectrum peak period: " + qio::fmt_f(t.SIGPD[0], 8, 2) + " seconds"); }
  void line8w() { put("  8) Spectral bandwidth parameter .............." + std::string("..............") + qio::fmt_f(t.WAVWID, 10, 4)); }
  void line8g() { put("  8) JONSWAP \"Gamma\" Parameter ................." + std::string("..............") + qio::fmt_f(t.JONGAM, 10, 4)); }
  void line9() { put("  9) JONSWAP \"Sigma a\" Shape Parameter ........." + std::string("..............") + qio::fmt_f(t.JONPL, 10, 4)); }
  void line10() { put(" 10) JONSWAP \"Sigma b\" Shape Parameter ........." + std::string("..............") + qio::fmt_f(t.JONPG, 10, 4)); }
  void line21() { put(" 21) Wave spreading index ......................" + std::string("..............") + qio::fmt_f(t.COSEXP, 8, 2)); }
  void line22() {
    put(" 22) Sector size containing wave energy ........" + std::string("..............") +
        qio::fmt_f(t.ANGSEC, 8, 2) + " deg");
  }
  void line23() {
    put(" 23) Number of angular wedges (Max " + qio::fmt_i(t.MAXANG, 2) + ") ....." + ".................." + "   " +
        qio::fmt_i(t.NA, 2));
  }
  void values(const char* lead, const float* a, int n, int w, int d) {
    // Six values go on a row, each row starting with lead: eight values make rows of six and two.
    // With n zero, a row holding just lead is still written.
    std::string s = lead;
    for (int k = 0; k < n; ++k) {
      if (k > 0 && k % 6 == 0) {
        put(s);
        s = lead;
      }
      s += qio::fmt_f(a[k], w, d);
    }
    put(s);
  }

  void screen(std::string_view PAGE) {
    if (t.LCOPY == 0) CLEAR(u());
    // Must come before the items are drawn, because ochi_count and line5 read this limit. The list
    // editors in act rely on it too, and the page is always redrawn between a change of type and
    // the next item.
    if (t.WAVTYP == 9) t.MAXSHT() = 4;
    put(std::string(10, ' ') + " ****  Page " + std::string(PAGE) + ": Irregular wave " + "specifications  ****");
    put("");
    put("");
    put("  1) Simulate irregular waves? " + a5(YESNO(t.LRANDM)));
    // MORRAN refuses items other than 1 in this state, to match what is drawn.
    if (t.LRANDM == 0) return;
    put("");
    put("  2) Wave type: " + name23(t.WAVTYP));
    line4();
    // Codes 7 and 8 take their spectrum from a file or from the table of densities, so height,
    // period and shape have no lines here.
    if (t.WAVTYP != 7 && t.WAVTYP != 8) {
      put("");
      put(std::string(25, ' ') + " -- Wave parameters --");
      put("");
      if (t.WAVTYP == 9) {
        const int n = ochi_count();
        line5();
        put("");
        put("  6) Component heights in" + UNITP(7 + t.NUNTS));
        values(" ", t.SWHT, n, 13, 2);
        put("  7) Component peak periods (seconds)");
        values(" ", t.SIGPD, n, 13, 2);
        put("  8) Component Lambda Values");
        values("    ", t.OCHI_LAMBDA(), std::min(n, 4), 13, 5);
      } else {
        line6();
        // Pierson-Moskowitz, code 1, is fixed by its height alone.
        if (t.WAVTYP != 1) line7();
        if (t.WAVTYP == 0) {
          put("");
          line8w();
        }
        if (jonswap()) {
          put("");
          line8g();
          line9();
          line10();
          if (t.JONGAM > 0.0f && t.JONPL > 0.0f && t.JONPG > 0.0f) put(" 11) Compute JONSWAP \"Alpha\" parameter");
        }
      }
    }
    put("");
    put(t.LSPRED == 0 ? " 20) Use long-crested irregular wave model"
                      : std::string(" 20) Use azimuthal spreading of irregular") + " wave energy");
    if (t.LSPRED != 0) {
      line21();
      line22();
      line23();
    }
  }

  void spectrum_menu() {
    for (;;) {
      if (t.LCOPY == 0) CLEAR(u());
      put(" -- Irregular wave types --");
      put("");
      spectrum_list(u());
      int answer = 0;
      ENTSEL(answer, u(), qio::kKeyboardUnit, t.IPAG);
      const MenuStep step = menu_step(answer, 11, t.LBACK, [&] { RANHP2(u(), qio::kKeyboardUnit, t.IPAG); });
      if (step == MenuStep::again) continue;
      // A jump leaves the page for the page it names (MORRAN follows it).
      if (step == MenuStep::leave || answer <= 0) return;
      // Entry 1 becomes code 0, the default swell spectrum, and entry 11 becomes code 10, TMA.
      t.WAVTYP = answer - 1;
      // The legacy custom spectrum opens its table at once; the page is
      // then drawn again.
      if (t.WAVTYP == 8) psd_editor(t);
      return;
    }
  }

  // Item N; false when there is none for the case (nothing is done).  Items
  // 6 to 8 work whatever the wave type (the page hides them for the legacy
  // types 7 and 8).
  bool act(int n) {
    const bool ochi = t.WAVTYP == 9;
    switch (n) {
      case 1:
        TOGGLE2(t.LRANDM, t.IBATCH, u(), qio::kKeyboardUnit);
        return true;
      case 2:
        spectrum_menu();
        return true;
      case 4:
        if (ochi) {
          list_editor("--- Irregular wave headings ---", t.SEAHDG, t.NSEAHG, t.MAXSEA(), t);
        } else {
          line4();
          ENTERF(t.SEAHDG[0], u(), qio::kKeyboardUnit);
        }
        return true;
      case 5:
        if (!ochi) return false;
        line5();
        // The upper bound is at least 1, so the range offered is never empty even if the limit is
        // zero.
        ENTER_COUNT(t.N_OCHI_COMP, 1, std::max(t.MAXSHT(), 1), "the number of components", u(), qio::kKeyboardUnit);
        return true;
      case 6:
        if (ochi) {
          list_editor("--- Irregular wave significant heights ---", t.SWHT, t.N_OCHI_COMP, t.MAXSHT(), t);
        } else {
          line6();
          ENTERF(t.SWHT[0], u(), qio::kKeyboardUnit);
        }
        return true;
      case 7:
        if (ochi) {
          list_editor(" --- Irregular wave spectrum peak periods ---", t.SIGPD, t.N_OCHI_COMP, t.MAXSHT(), t);
        } else {
          line7();
          ENTERF(t.SIGPD[0], u(), qio::kKeyboardUnit);
        }
        return true;
      case 8:
        if (ochi) {
          list_editor("--- Component Lambda Values ---", t.OCHI_LAMBDA(), t.N_OCHI_COMP, t.MAXSHT(), t);
        } else if (jonswap()) {
          line8g();
          ask_nonnegative(t.JONGAM, u());
        } else {
          line8w();
          ask_nonnegative(t.WAVWID, u());
        }
        return true;
      case 9:
        if (!jonswap()) return false;
        line9();
        ask_nonnegative(t.JONPL, u());
        return true;
      case 10:
        if (!jonswap()) return false;
        line10();
        ask_nonnegative(t.JONPG, u());
        return true;
      case 11:
        if (!jonswap()) return false;
        jonswap_alpha(t.JONPL, t.JONPG, t.JONGAM, t.NUNTS, HS, TP, u(), qio::kKeyboardUnit);
        return true;
      case 20:
        TOGGLE3(t.LSPRED, t.IBATCH, u(), qio::kKeyboardUnit, "Spread Seas", "Long-Crested");
        return true;
      case 21:
        if (t.LSPRED == 0) return false;
        line21();
        ENTERF(t.COSEXP, u(), qio::kKeyboardUnit);
        return true;
      case 22:
        if (t.LSPRED == 0) return false;
        line22();
        ENTERF(t.ANGSEC, u(), qio::kKeyboardUnit);
        return true;
      case 23:
        if (t.LSPRED == 0) return false;
        line23();
        ENTERI(t.NA, u(), qio::kKeyboardUnit);
        // Whole-number halving drops an odd entry to the even number below: 7 gives 3 + 3 = 6. The
        // wedge count must be even for the integration over angles.
        t.NA = t.NA / 2 + t.NA / 2;
        MAXCHK(t.NA, t.MAXANG);
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void MORRAN(std::string_view PAGE) {
  TPCM& t = tpcm();
  RandomSea p{t};
  if (t.N_OCHI_COMP <= 0) t.N_OCHI_COMP = 2;
  // Each visit starts from one heading, so the headings list of the Ochi-Hubble case opens with a
  // single entry.
  t.NSEAHG = 1;
  t.NPARM() = 1;
  for (;;) {
    p.screen(PAGE);
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, t.EDUNIT);
      t.LBACK = 0;
      if (t.WAVTYP == 8) {
        TWOPG(t.LCOPY, t.EDUNIT);  // the table follows on the next screen
        psd_editor(t);
      }
      return;
    }
    ENTSEL(t.LBACK, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      // IPAG acts as LINE: zero brings all the notes, another value the note of that item. Help is
      // tested before the exit below, so it leads back to the page whatever the sign of its code.
      RANHP1(t.EDUNIT, qio::kKeyboardUnit, t.IPAG, t.SIMTYP, 0, t.WAVTYP);
      continue;
    }
    if (t.LBACK <= 0) return;
    // With the waves off only item 1 shows.
    if ((t.LBACK != 1 && t.LRANDM == 0) || !p.act(t.LBACK)) {
      note_no_item(t.LBACK);
      continue;
    }
    // A jump typed at the wave types leaves the page too.
    if (t.LBACK == kNavJump) return;
  }
}

// Serves one swell of the page. MODE 0 draws its items; any other MODE carries out the answer in
// S.LBACK and returns false when the item does not exist for the type. IOFSET shifts the numbers,
// so that with 20 the second swell's height is item 26.
bool SWEL_BLOK(int IOFSET, int MODE, SwellBlock& B, TPCM& S, float& HS, float& TP) {
  const int u = S.EDUNIT;
  auto num = [&](int n) { return " " + qio::fmt_i(IOFSET + n, 2); };
  auto heading = [&] {
    qio::write_line(u, num(4) + (S.LSWLOK == 0 ? ") Global swell heading ...................... "
                                                : ") Relative swell heading .................... ") +
                           qio::fmt_f(B.SWLHDG, 11, 2) + " degrees");
  };
  auto height = [&] {
    qio::write_line(u, num(6) + ") Swell significant height .................. " + qio::fmt_f(B.SWELHT, 11, 2) +
                           UNITP(7 + S.NUNTS).substr(0, 13));
  };
  auto period = [&] {
    qio::write_line(u, num(7) + ") Swell peak period ......................... " + qio::fmt_f(B.SWELPD, 11, 2) +
                           " seconds");
  };
  auto width = [&] {
    qio::write_line(u, num(8) + ") Swell spectral bandwidth parameter ........ " + qio::fmt_f(B.SWLWID, 11, 2));
  };
  auto gamma = [&] {
    qio::write_line(u, num(8) + ") JONSWAP \"Gamma\" Parameter ................. " + qio::fmt_f(B.JONGAM, 13, 4));
  };
  auto sigma_a = [&] {
    qio::write_line(u, num(9) + ") JONSWAP \"Sigma a\" Shape Parameter ......... " + qio::fmt_f(B.JONPL, 13, 4));
  };
  auto sigma_b = [&] {
    qio::write_line(u, num(10) + ") JONSWAP \"Sigma b\" Shape Parameter ......... " + qio::fmt_f(B.JONPG, 13, 4));
  };
  // The type is read once, before the menu under item 2 can change it. That menu returns straight
  // away, so the tests further down do not see an outdated s.
  const int s = B.SWLTYP;
  const bool jonswap = reads_peak_shape(s);
  if (MODE == 0) {
    qio::write_line(u, "");
    qio::write_line(u, num(2) + ") Swell type: " + (s == 0 ? std::string("Marvane default swell") : WAVPRT(s)));
    heading();
    // On a copy, the table of densities goes on a page of its own. The type has no height, period
    // or shape lines, so nothing of this block is left to draw afterwards.
    if (s == 8 && S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      psd_editor(S);
    }
    if (s != 7 && s != 8) height();
    if (s != 1 && s != 7 && s != 8) period();
    if (s == 0) width();
    if (jonswap) {
      gamma();
      sigma_a();
      sigma_b();
    }
    return true;
  }
  // Brings both swells to the same item numbers: answer 26 with offset 20 is item 6, the height.
  const int n = S.LBACK - IOFSET;
  if (n == 1) {
    TOGGLE2(B.LSWELL, S.IBATCH, u, qio::kKeyboardUnit);
    return true;
  }
  if (B.LSWELL != 1) return false;
  if (n == 2) {
    for (;;) {
      if (S.LCOPY == 0) CLEAR(u);
      qio::write_line(u, " -- Irregular swell types --");
      qio::write_line(u, "");
      spectrum_list(u);
      int answer = 0;
      ENTSEL(answer, u, qio::kKeyboardUnit, S.IPAG);
      const MenuStep step = menu_step(answer, 11, S.LBACK, [&] { RANHP2(u, qio::kKeyboardUnit, S.IPAG); });
      if (step == MenuStep::again) continue;
      // A jump leaves the page for the page it names (SWELL2 follows it).
      if (step == MenuStep::leave) return true;
      // A negative answer shows the menu again, while zero keeps the present type and goes on to
      // the checks below.
      if (answer < 0) continue;
      if (answer > 0) B.SWLTYP = answer - 1;
      if (B.SWLTYP == 9) {
        qio::write_line(u, "");
        qio::write_line(u, " ++> The Ochi-Hubble spectrum cannot be used for swell seas.");
        qio::write_line(u, "");
        int ignored = 0;
        PRSRET(u, qio::kKeyboardUnit, ignored);
        continue;
      }
      if (B.SWLTYP == 8) psd_editor(S);
      return true;
    }
  }
  if (n == 4) {
    heading();
    ENTERF(B.SWLHDG, u, qio::kKeyboardUnit);
    return true;
  }
  // From here the early returns follow the drawing order: types 7 and 8 have nothing after the
  // heading, type 1 nothing after the height. Moving a test would accept items that are not on the
  // screen.
  if (s == 7 || s == 8) return false;
  if (n == 6) {
    height();
    ENTERF(B.SWELHT, u, qio::kKeyboardUnit);
    return true;
  }
  if (s == 1) return false;
  if (n == 7) {
    period();
    ENTERF(B.SWELPD, u, qio::kKeyboardUnit);
    return true;
  }
  if (s == 0 && n == 8) {
    width();
    ask_nonnegative(B.SWLWID, u);
    return true;
  }
  if (!jonswap) return false;
  if (n == 8) {
    gamma();
    ask_nonnegative(B.JONGAM, u);
  } else if (n == 9) {
    sigma_a();
    ask_nonnegative(B.JONPL, u);
  } else if (n == 10) {
    sigma_b();
    ask_nonnegative(B.JONPG, u);
  } else if (n == 11) {
    jonswap_alpha(B.JONPL, B.JONPG, B.JONGAM, S.NUNTS, HS, TP, u, qio::kKeyboardUnit);
  } else {
    return false;
  }
  return true;
}

void SWELL2(std::string_view PAGE, TPCM& S) {
  // The values are matched to the block by position, so both lists must keep one order: switch,
  // type, height, period, heading, the three shape values, width.
  SwellBlock first{S.LSWELL, S.SWLTYP, S.SWELHT, S.SWELPD, S.SWLHDG, S.JONPL_SWL, S.JONPG_SWL, S.JONGAM_SWL,
                   S.SWLWID};
  SwellBlock second{S.LSWEL2,   S.SWLTYP2,   S.SWELHT2,    S.SWELPD2, S.SWLHDG2,
                    S.JONPL_SWL2, S.JONPG_SWL2, S.JONGAM_SWL2, S.SWLWID2};
  // One pair of trial values serves the Alpha item of both swells, so the second swell starts from
  // what was typed for the first.
  float HS = 0.0f, TP = 0.0f;
  if (S.LSWELL != 0 && S.LRANDM == 0) S.WAVHDG[0] = S.SWLHDG;
  for (;;) {
    const int u = S.EDUNIT;
    if (S.LCOPY == 0) CLEAR(u);
    qio::write_line(u, std::string(15, ' ') + " ****  Page " + std::string(PAGE) +
                           ": Background swell characteristics  ***");
    qio::write_line(u, "");
    qio::write_line(u, "  1) Simulate swell? ...........................       " + a5(YESNO(S.LSWELL)));
    // Drawing also keeps the record consistent: without a first swell there is no second, and the
    // heading lock is cleared below when the case cannot offer it.
    if (S.LSWELL == 0) {
      S.LSWEL2 = 0;
    } else {
      SWEL_BLOK(0, 0, first, S, HS, TP);
      qio::write_line(u, "");
      qio::write_line(u, " 21) ++> Simulate SECOND, *smaller* swell? .....       " + a5(YESNO(S.LSWEL2)));
      if (S.LSWEL2 != 0) SWEL_BLOK(20, 0, second, S, HS, TP);
      if (S.SIMTYP < 10 && S.LRANDM == 1 && S.LSWELL > 0) {
        qio::write_line(u, "");
        qio::write_line(u, " 41) Lock swell heading to irregular waves?            " + a5(YESNO(S.LSWLOK)));
      } else {
        S.LSWLOK = 0;
      }
    }
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, u, qio::kKeyboardUnit, S.IPAG);
    if (S.LBACK == kNavHelp) {
      RANHP1(u, qio::kKeyboardUnit, S.IPAG, S.SIMTYP, 1, S.SWLTYP);
      continue;
    }
    if (S.LBACK <= 0) return;
    // Item 41 shows in the case types that lock the swell to the waves; the
    // second swell's items with the first swell on.
    const int a = S.LBACK;
    bool item = false;
    if (a == 41) {
      item = S.SIMTYP < 10 && S.LRANDM == 1 && S.LSWELL > 0;
      if (item) TOGGLE2(S.LSWLOK, S.IBATCH, u, qio::kKeyboardUnit);
    } else if (a <= 20) {
      item = SWEL_BLOK(0, 1, first, S, HS, TP);
    } else if (a <= 40 && S.LSWELL != 0) {
      // Items 21 to 40 go to the second block, where 21 is its switch and 24 its heading. Numbers
      // above 41 match no branch and leave item false.
      item = SWEL_BLOK(20, 1, second, S, HS, TP);
    }
    if (!item) note_no_item(a);
    if (S.LBACK == kNavJump) return;
  }
}
