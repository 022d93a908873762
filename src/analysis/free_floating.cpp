// The two runs of the time-domain preparation without an equilibrium: the
// free-floating preparation (a vessel without moorings) and the
// no-equilibrium substitution (a moored system pushed by a force under which
// it has no equilibrium).
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/mrcore.h"
#include "analysis/mrcore_blocks.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "session/word_view.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/variance_share.h"

// The values of the time-domain input deck that the free-floating
// preparation has; the rest (computed only by the low-frequency dynamics)
// stay 0.
KivraDeckArgs free_floating_deck(float Lct_m, float FACQ2, const float gpsd[6]) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const PascomRecord& p = pascom();
  const WavcomRecord& w = wavcom();
  KivraDeckArgs d;
  d.IDRIVE = t.IDRIVE;
  d.EDUNIT = t.EDUNIT;
  d.NUNTS = t.NUNTS;
  // Exactly 80 characters are taken from the start of the array, with no search for a terminator,
  // so the string keeps its fixed length and any trailing blanks.
  d.CID1 = std::string(&t.CID1[0][0], 80);
  d.CID2 = std::string(&t.CID2[0][0], 80);
  d.LSPM = t.LSPM();
  d.LEGDRG = t.LEGDRG;
  d.noMoor = t.noMoor;
  d.noEquil = t.noEquil;
  d.cylMap = t.cylMap;
  d.G = w.G;
  d.DWATR = t.DWATR;
  d.XCGVAR = e.XCGVAR;
  d.YCGVAR = e.YCGVAR;
  // One switch decides all three CM values together, so a deck has either the user's surge, sway
  // and yaw values or those of PASCOM, not a mixture.
  const bool user_cm = t.kvUserCM != 0;
  d.CM_surge = user_cm ? t.CmxUser() : p.CMSRG;
  d.CM_sway = user_cm ? t.CmyUser() : p.CMSWY;
  d.YGYR = t.YGYR();
  d.CM_yaw = user_cm ? t.CmzUser() : p.CMYAW;
  d.DRAFT = t.DRAFT();
  d.DURATN = t.DURATN;
  d.DISPL = t.DISPL();
  d.LWL = t.LWL();
  d.Lct_m = Lct_m;
  d.BWL = t.BWL();
  d.CG_to_Midship = t.CG_to_Midship();
  d.VESANG = e.VESANG;
  d.GOFANG = e.GOFANG;
  d.VESAN0 = t.VESAN0();
  d.SXWND = e.SXWND;
  d.SYWND = e.SYWND;
  d.SXCUR = e.SXCUR;
  d.SYCUR = e.SYCUR;
  d.FCURNT_LNS = LINCOM.FCURNT_LNS;
  d.CURF_ANG_LINS = LINCOM.CURF_ANG_LINS;
  d.SXWAV = e.SXWAV;
  d.SYWAV = e.SYWAV;
  d.SXWVDG = e.SXWVDG;
  d.SYWVDG = e.SYWVDG;
  // The count is the full length of a result group in EQUILB. Only the surge, sway and yaw groups
  // go to the deck; roll, pitch and heave stay behind.
  for (int k = 0; k < 51; ++k) {
    d.SGSTUF[k] = e.SGSTUF[k];
    d.SWSTUF[k] = e.SWSTUF[k];
    d.YWSTUF[k] = e.YWSTUF[k];
  }
  // The element numbers of mode_group start at 1, hence the subtraction: kGamTotal is 10 and is
  // read at index 9.
  d.GAMTOT = e.SGSTUF[mode_group::kGamTotal - 1];
  d.GMTOT2 = e.SWSTUF[mode_group::kGamTotal - 1];
  d.GMTOT3 = e.YWSTUF[mode_group::kGamTotal - 1];
  // Without user values the member keeps the default that KivraDeckArgs gives it.
  if (t.kvUserSWD != 0) d.still_water_drag = {t.CxUser(), t.CyUser(), t.CzUser()};
  d.FACQ2 = FACQ2;
  d.LWIND = t.LWIND;
  d.LCURNT = t.LCURNT;
  d.LCURML = t.LCURML;
  d.LRANDM = t.LRANDM;
  d.LSWELL = t.LSWELL;
  d.LSWEL2 = t.LSWEL2;
  d.WNDHDG = t.WNDHDG;
  d.WNDSPD = t.WNDSPD;
  d.WNDTYP = t.WNDTYP;
  d.CURHDG = t.CURHDG;
  d.CURSPD = t.CURSPD;
  d.CURTYP = t.CURTYP;
  d.SEAHDG = t.SEAHDG[0];
  d.SWHT = analysed_height(t.WAVTYP, t.SWHT[0], w.SWH);  // a user spectrum's from its densities
  d.TPK = w.TPK;
  // The six speeds lie in x, y pairs: sea at 0 and 1, swell at 2 and 3, second swell at 4 and 5.
  // free_floating_preparation fills them by the same offsets.
  d.GPSD_WVX = gpsd[0];
  d.GPSD_WVY = gpsd[1];
  d.SWLHDG = t.SWLHDG;
  d.SWELHT = t.SWELHT;
  d.SWELPD = t.SWELPD;
  d.GPSD_SWX = gpsd[2];
  d.GPSD_SWY = gpsd[3];
  d.SWLHDG2 = t.SWLHDG2;
  d.SWELHT2 = t.SWELHT2;
  d.SWELPD2 = t.SWELPD2;
  d.GPSD_SW2X = gpsd[4];
  d.GPSD_SW2Y = gpsd[5];
  d.WVBANDW = p.WVBANDW;
  d.SWLBANDW = p.SWLBANDW;
  d.SWLBANDW2 = p.SWLBANDW2;
  // The three force lists are filled by position, so a change of order in one must be made in the
  // other two and in the member's type.
  d.force1 = {t.AUXFRC(), t.CRDSYS(), t.LVMR1(), t.XVFRC(), t.YVFRC(), t.VESMOM(), t.SPECF1(), t.SPECM1(),
              t.XVLOC(), t.YVLOC(), t.ZVLOC(), t.FEXDP1(), t.MEXDP1(), t.PKFCM1()};
  d.force2 = {t.AXFC2(), t.CRDS2(), t.LVMR2(), t.XVFRC2(), t.YVFRC2(), t.VESMO2(), t.SPECF2(), t.SPECM2(),
              t.XVLOC2(), t.YVLOC2(), t.ZVLOC2(), t.FEXDP2(), t.MEXDP2(), t.PKFCM2()};
  d.force3 = {t.AXFC3(), t.CRDS3(), t.LVMR3(), t.XVFRC3(), t.YVFRC3(), t.VESMO3(), t.SPECF3(), t.SPECM3(),
              t.XVLOC3(), t.YVLOC3(), t.ZVLOC3(), t.FEXDP3(), t.MEXDP3(), t.PKFCM3()};
  // The driver has no excursion estimate here: the maps' span is the case's.
  d.XSPAN = t.excursionLimitDiameter();
  d.YSPAN = d.XSPAN;
  d.CMPUTR = t.CMPUTR;
  return d;
}

// The phases run in a fixed order and success is reported by an exception, so the caller never
// gets a normal return and has to catch FreeFloatingPrepared.
void free_floating_preparation(const AnalysisPhases& ph, RunValues& run) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();

  // This goes first because YAWARM, the attack angles and the spectra are read from the shared
  // records below.
  ph.InitVesselAndWaves();
  // A zero arm gives a factor of 1 instead of 0. A YAWARM of -20 gives FACQ2 = 400 and Lct_m = 20;
  // a YAWARM of 0 gives 1 and 0.
  const float FACQ2 = e.YAWARM != 0.0f ? e.YAWARM * e.YAWARM : 1.0f;
  const float Lct_m = std::fabs(e.YAWARM);

  // Group speeds of each wave system that is switched on (exactly 1).
  const WavcomRecord& grid = wavcom();
  float gpsd[6] = {0, 0, 0, 0, 0, 0};
  // A system that is switched off returns at once and leaves its pair at the initial zeros.
  auto pair = [&](int sw, std::span<const float> psd, float attack, int system, float* out) {
    if (sw != 1) return;
    for (int comp = 1; comp <= 2; ++comp) out[comp - 1] = ph.GRPSPD(psd, comp, attack, e.IWDFPX, system);
  };
  pair(t.LRANDM, grid.WPSD, e.SWAVE_ATTACK, 1, &gpsd[0]);
  pair(t.LSWELL, grid.SWLPSD, e.SSWEL_ATTACK, 2, &gpsd[2]);
  pair(t.LSWEL2, grid.SWLPSD2, e.SSWEL_ATTACK2, 3, &gpsd[4]);

  // The deck arguments are gathered from the records as they stand here, before VESL1 and COFLD
  // run.
  ph.WRITE_KIVRA_DATA(free_floating_deck(Lct_m, FACQ2, gpsd));
  ph.VESL1();
  ph.COFLD();
  ph.WRITE_KIVRA_ENV_DATA(run.waveEnvironID, run.nAgnSpecSecs, run.mapMakeSecs, run.linDampSecs);
  ph.WRITE_KIVRA_VESL_DATA(Lct_m);

  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, " >>> Normal noMoor Kivradyne preparation completed by " + run.program_name);
  throw FreeFloatingPrepared();
}

// The originals must be saved before anything is overwritten. A second call in the same run would
// save the substitute force over them.
void no_equilibrium_substitution() {
  TPCM& t = tpcm();
  KivraSupRecord& s = kivra_sup();
  s.LWIND_sav = t.LWIND;
  s.LCURNT_sav = t.LCURNT;
  s.LCURML_sav = t.LCURML;
  s.LRANDM_sav = t.LRANDM;
  s.LSWELL_sav = t.LSWELL;
  s.LSWEL2_sav = t.LSWEL2;
  s.AUXFRC_sav = t.AUXFRC();
  s.CRDSYS_sav = t.CRDSYS();
  s.LVMR1_sav = t.LVMR1();
  s.XVFRC_sav = t.XVFRC();
  s.YVFRC_sav = t.YVFRC();
  s.VESMOM_sav = t.VESMOM();
  s.XVLOC_sav = t.XVLOC();
  s.YVLOC_sav = t.YVLOC();

  // A pull of at least one force unit towards global -x, half the waterline
  // length aft of the centre of gravity.
  if (t.AUXFRC() == 1) {
    // The magnitude needs YVFRC, so that is cleared only afterwards. Components 3 and 4 give -5;
    // components 0.3 and 0.4 give -0.5, which the next line moves to -1.
    t.XVFRC() = -std::sqrt(t.XVFRC() * t.XVFRC() + t.YVFRC() * t.YVFRC());
    if (std::fabs(t.XVFRC()) < 1.0f) t.XVFRC() = -1.0f;
  } else {
    t.XVFRC() = -1.0f;
  }
  t.YVFRC() = 0.0f;
  t.XVLOC() = -0.5f * t.LWL();
  t.YVLOC() = 0.0f;
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;
  t.LVMR1() = 0;
  t.VESMOM() = 0.0f;

  EquilbRecord& e = equilb();
  // EQUILB holds its own magnitude and direction of force 1, so both are renewed from the
  // substitute. With y zero and x negative the direction comes out as pi.
  e.FEXTRN = std::sqrt(t.XVFRC() * t.XVFRC() + t.YVFRC() * t.YVFRC());
  if (e.FEXTRN != 0.0f) e.PHIFEX = std::atan2(t.YVFRC(), t.XVFRC());

  // Forces 2 and 3 are saved and then switched off, leaving force 1 as the only auxiliary force.
  // The wind, current and sea switches are saved above but not changed here.
  s.AXFC2_sav = t.AXFC2();
  s.AXFC3_sav = t.AXFC3();
  t.AXFC2() = 0;
  t.AXFC3() = 0;
}
