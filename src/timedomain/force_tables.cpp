/*
 * Computes the mean surge force, sway force and yaw moment of wind, current, waves, swells and an
 * external force around a ring of vessel headings, and prints them as tables. The table step opens
 * its files, runs GET_LF_NET_FORCES once per component over the same headings, then prints the
 * three components of a source side by side. Settings come from the shared records tpcm(),
 * equilb() and wavcom(); the vessel heading in equilb() is moved during a pass and put back after
 * it. The summary page and the wind listing print arrays that their caller has filled.
 */
#include "timedomain/force_tables.h"

#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/current_coefficients.h"
#include "envloads/harmonics.h"
#include "envloads/member_drag_stats.h"
#include "envloads/sines.h"
#include "envloads/wave_drag.h"
#include "envloads/wind_coefficients.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "timedomain/td_common.h"
#include "vessel/rao_keep.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace {


// Waits for a line from the keyboard before it stops the program, so an unattended run blocks
// here. It does not return, which lets the switch in GET_LF_NET_FORCES go on with its areas set.
[[noreturn]] void index_error() {
  qio::write_line(qio::kScreenUnit, " +=> Index error in GET_LF_NET_FORCES; please contact Marvane");
  qio::write_line(qio::kScreenUnit, "     Press X to exit...");
  std::string answer;
  qio::read_line(qio::kKeyboardUnit, answer);
  qio::stop_program(qio::kExitError);
}

}  // namespace

// At each heading the incidence of every active source is formed, its load taken at that angle,
// and the sum stored. FWND_ARR and FCRNT_ARR receive force per squared speed, while the other
// arrays, FNET_ARR among them, receive the force or moment itself. Each output array must hold
// NUMSLOQ values.
void GET_LF_NET_FORCES(int IOUNIT, int IXYZ, float* FNET_ARR, float* FWND_ARR, float* FCRNT_ARR, float* FWVDFT_ARR,
                       float* FWVDRG_ARR, float* FSWLDFT_ARR, float* FSWLDRG_ARR, float* FSWLDFT_ARR2,
                       float* FSWLDRG_ARR2, float* FEXT_ARR, int NUMSLOQ, const float* SLO_ATTAQ, int LANGARRQ,
                       float STARTA) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  const WavcomRecord& g = wavcom();
  const td::Services& sv = td::services();

  float WNDAREA = 0, CRNTAREA = 0, WAVAREA = 0;
  switch (IXYZ) {
    case 1:
      WNDAREA = t.XWNDAR(), CRNTAREA = t.XCURAR(), WAVAREA = g.BOWCF;
      break;
    case 2:
      WNDAREA = t.YWNDAR(), CRNTAREA = t.YCURAR(), WAVAREA = g.BEAMCF;
      break;
    case 3:
      // A yaw coefficient needs an area times a length, so the sway values are multiplied by the
      // vessel length.
      WNDAREA = t.YWNDAR() * t.LWL(), CRNTAREA = t.YCURAR() * t.LWL(), WAVAREA = g.BEAMCF * t.LWL();
      break;
    default:
      index_error();
  }
  // Turns knots into metres per second for NUNTS 1, else feet per second: 20 knots become 10.284
  // or 33.74.
  const float CNVKTS = t.NUNTS == 1 ? 0.5142f : 1.687f;
  // WNDCOF0 and CURCOF0 hold no speed. They give the coefficient when the source is off or its
  // speed is 0, where dividing a force by the squared speed is impossible.
  const float WNDCOF0 = t.WNDFAC() * g.RHOAIR / 2000.0f;
  const float CURCOF0 = t.DWATR / g.G * t.CURFAC() / 2000.0f;
  const float YAWARM = e.YAWARM;
  // The loop overwrites the shared heading at every grid point; the guard restores it on return.
  td::Restore<float> keep_heading(e.VESANG);

  auto wind = [&](int comp, float ang) {
    // The angle goes to TRIGLD right before the coefficient is asked for. Keep the two together,
    // because wind and current angles alternate within one heading.
    TRIGLD(ang);
    return WINDCF(comp, t.LWBARG(), t.LOADED(), t.BOWWND(), t.SIZE(), ang, t.XWNDAR(), t.YWNDAR(), t.XWARM(),
                  t.YWARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  };
  auto current = [&](int comp, float ang) {
    TRIGLD(ang);
    return CRNTCF(comp, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, ang, t.XCURAR(), t.YCURAR(), t.XCARM(),
                  t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  };
  // A source heading equal to the vessel's gives an incidence of 180 degrees: 30 - 30 + 180.
  auto incidence = [](float heading_deg, float ves) { return REDRAD(heading_deg / kDegPerRad - ves + kPi); };
  // Mean drift and drag of one wave system at one angle of incidence.
  auto waves = [&](std::span<const float> psd, float ang, int system, float& drift, float& drag) {
    // w0 is set to 0 again before each call, so that nothing a call leaves in it can reach the
    // next one.
    float w0 = 0.0f;
    drift = WAVAREA * sv.DRIFTF(0, IXYZ, ang, psd, w0, false, system);
    if (IXYZ == 3) {
      w0 = 0.0f;
      // Moves the yaw moment to the point YAWARM along the vessel by subtracting arm times sway
      // force: a moment of 500, a sway force of 20 and an arm of 3 give 440. Wind, current and
      // drag are moved the same way, so the moments can be added.
      drift = drift - YAWARM * (g.BEAMCF * sv.DRIFTF(0, 2, ang, psd, w0, false, system));
    }
    drag = 0.0f;
    if (t.LEGDRG == 0) {
      // The yaw moment's sway drag shares the member passes of the moment's.
      const envl::ComponentScope same_wave;
      float d1 = 0, d2 = 0;
      w0 = 0.0f;
      sv.DRAGF(0, IXYZ, ang, psd, w0, d1, d2, system);
      // Of the two values DRAGF returns, the mean load uses the first; the spectra step adds both.
      drag = d1;
      if (IXYZ == 3) {
        float y1 = 0, y2 = 0;
        w0 = 0.0f;
        sv.DRAGF(0, 2, ang, psd, w0, y1, y2, system);
        drag = drag - YAWARM * y1;
      }
    }
  };

  for (int i = 0; i < NUMSLOQ; ++i) {
    // An attack angle of 357.5 gives the heading 2.5. Without the array the step is fixed at 2.5
    // degrees, so i = 2 with STARTA 10 gives 360 - 5 - 10 = 345.
    const float psi_deg = LANGARRQ != 0 ? 360.0f - SLO_ATTAQ[i] : 360.0f - static_cast<float>(i) * 2.5f - STARTA;
    const float ves = psi_deg / kDegPerRad;
    // Stored in radians before any load is computed, so that code reading the heading from EQUILB
    // sees this grid point.
    e.VESANG = ves;

    // Wind.
    float ang = incidence(t.LWIND == 1 ? t.WNDHDG : 0.0f, ves);
    float base = WNDAREA * wind(IXYZ, ang);
    if (IXYZ == 3) base = base - YAWARM * (t.YWNDAR() * wind(2, ang));
    float FWIND = 0.0f, FWIND_COF = base * WNDCOF0;
    if (t.LWIND == 1) {
      FWIND = base * SINES.WNDCOF;
      const float v = t.WNDSPD * CNVKTS;
      // Divides by the squared speed in metres or feet per second, not knots: a force of 250 at a
      // speed of 10 gives 2.5. A speed of 0 keeps the fallback set above.
      if (v != 0.0f) FWIND_COF = FWIND / (v * v);
    }

    // Current.
    ang = incidence(t.LCURNT == 1 ? t.CURHDG : 0.0f, ves);
    base = CRNTAREA * current(IXYZ, ang);
    if (IXYZ == 3) base = base - YAWARM * (t.YCURAR() * current(2, ang));
    float FCURNT = 0.0f, FCURNT_COF = base * CURCOF0;
    if (t.LCURNT == 1) {
      FCURNT = base * SINES.CURCOF;
      const float v = t.CURSPD * CNVKTS;
      if (v != 0.0f) FCURNT_COF = FCURNT / (v * v);
    }

    if (t.LRANDM == 1 || t.LSWELL == 1) {
      float rel = 0.0f;
      // The motions must be brought to this heading before the drift and drag calls below, which
      // all share them.
      sv.RELRAOUP(rel, ves, 1, false, true);
    }
    float FWAVE = 0, FWVDG = 0, FSWEL = 0, FSWDG = 0, FSWEL2 = 0, FSWDG2 = 0;
    if (t.LRANDM == 1) waves(g.WPSD, incidence(t.SEAHDG[0], ves), 1, FWAVE, FWVDG);
    if (t.LSWELL == 1) waves(g.SWLPSD, incidence(t.SWLHDG, ves), 2, FSWEL, FSWDG);
    if (t.LSWEL2 == 1) waves(g.SWLPSD2, incidence(t.SWLHDG2, ves), 3, FSWEL2, FSWDG2);

    float FEXT = 0.0f;
    if (t.AUXFRC() == 1) {
      const int axes = t.CRDSYS();
      if (IXYZ == 1) {
        // CRDSYS 0 means earth-fixed components, which are turned into vessel axes; 1 means they
        // are in vessel axes already; other codes give no force. At heading 90 degrees an
        // earth-fixed X force of 100 becomes surge 0 and sway -100.
        FEXT = axes == 0 ? t.XVFRC() * std::cos(ves) + t.YVFRC() * std::sin(ves) : (axes == 1 ? t.XVFRC() : 0.0f);
      } else if (IXYZ == 2) {
        FEXT = axes == 0 ? -t.XVFRC() * std::sin(ves) + t.YVFRC() * std::cos(ves) : (axes == 1 ? t.YVFRC() : 0.0f);
      } else {
        const float a = axes == 0 ? e.PHIFEX - ves : e.PHIFEX;
        // Takes the moment of the force about the YAWARM point, then adds the separate moment. A
        // force of 20 at 90 degrees, applied at XVLOC 50 and YVLOC 0 with YAWARM 10, gives (50 -
        // 10) x 20 = 800 plus VESMOM.
        FEXT = ((t.XVLOC() - YAWARM) * std::sin(a) - t.YVLOC() * std::cos(a)) * e.FEXTRN + t.VESMOM();
      }
    }

    // Sums the forces, not the wind and current coefficients that go into the arrays below.
    const float FNET = FWIND + FCURNT + FWAVE + FWVDG + FSWEL + FSWDG + FSWEL2 + FSWDG2 + FEXT;
    FNET_ARR[i] = FNET;
    FWND_ARR[i] = FWIND_COF;
    FCRNT_ARR[i] = FCURNT_COF;
    FWVDFT_ARR[i] = FWAVE;
    FWVDRG_ARR[i] = FWVDG;
    FSWLDFT_ARR[i] = FSWEL;
    FSWLDRG_ARR[i] = FSWDG;
    FSWLDFT_ARR2[i] = FSWEL2;
    FSWLDRG_ARR2[i] = FSWDG2;
    FEXT_ARR[i] = FEXT;

    if (IOUNIT != 0) {
      // With the member drag left out, its two columns drop from the listing and a row has seven
      // values instead of nine.
      if (t.LEGDRG == 0)
        qio::fwrite(IOUNIT, "(1X,F6.1,1P,10(2X,E10.3E2))",
                    {REDDEG2(psi_deg), FWAVE, FWVDG, FWIND, FCURNT, FSWEL, FSWDG, FEXT, FNET});
      else
        qio::fwrite(IOUNIT, "(1X,F6.1,1P,10(2X,E10.3E2))", {REDDEG2(psi_deg), FWAVE, FWIND, FCURNT, FSWEL, FEXT, FNET});
    }
  }
}

void WRITE_LF_FRC_PGS(int IOUNIT, int NUMSLOQ, float /*DELTA_ANG*/, const float* GLOB_VES_ATTACK_ANG,
                      const float* FXTMP, const float* FYTMP, const float* MZTMP, float STRENGTH, float ENV_HEADING,
                      float /*VESANG_DEG*/, bool SCALED) {
  qio::write_line(IOUNIT, " " + qio::fmt_i(NUMSLOQ, 4));
  // STRENGTH must not be 0 when SCALED is true; otherwise it is not used.
  const float SCALE_FAC = SCALED ? STRENGTH * STRENGTH : 1.0f;
  // The heading index and the value index are separate so that the closing row can print its own
  // heading with the values of the first.
  auto row = [&](int i, int v) {
    const float h = ENV_HEADING + GLOB_VES_ATTACK_ANG[i];
    qio::write_line(IOUNIT, " " + qio::fmt_f(h, 8, 2) + qio::fmt_e(FXTMP[v] / SCALE_FAC, 17, 8) +
                                qio::fmt_e(FYTMP[v] / SCALE_FAC, 17, 8) + qio::fmt_e(MZTMP[v] / SCALE_FAC, 17, 8));
  };
  for (int i = 0; i < NUMSLOQ - 1; ++i) row(i, i);
  // Closes the ring without a rounding gap. With the table step's angles and a source heading of
  // 30, the first row prints 390 and the last 30, the same direction. A count of 0 writes no rows.
  if (NUMSLOQ >= 1) row(NUMSLOQ - 1, 0);
}

void WRITE_LF_NET_FRC_PG(int IOUNIT, int LANGARRQ, int NUMSLOQ, float SLOINCQ, float STARTA,
                         const float* GLOB_VES_ATTACK_ANG, const float* FXTMP, const float* FYTMP, const float* MZTMP,
                         float VESMOMQ, const char* TUNIT, const char* MUNIT, const char* AUNIT, const char* GLBVES) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  qio::fwrite(IOUNIT, "(3X,A,A,/)", {"****************  X. Environmental Force & Moment ", "Summary   ***************"});
  auto source = [&](int on, const char* name, float heading) {
    if (on == 1) qio::fwrite(IOUNIT, "(T22,A,T48,'=',F8.2,' deg')", {std::string("Global Heading of ") + name, heading});
  };
  source(t.LWIND, "Wind", t.WNDHDG);
  source(t.LCURNT, "Current", t.CURHDG);
  source(t.LRANDM, "Waves", t.SEAHDG[0]);
  source(t.LSWELL, "Swell", t.SWLHDG);
  if (t.AUXFRC() == 1) {
    qio::write_line(IOUNIT, "");
    qio::fwrite(IOUNIT, "(T28,A,/,T33,A)", {"External Forces & Moments", GLBVES});
    qio::fwrite(IOUNIT, "(T30,'Fx = ',E10.2,1X,A)", {t.XVFRC(), TUNIT});
    qio::fwrite(IOUNIT, "(T30,'Fy = ',E10.2,1X,A)", {t.YVFRC(), TUNIT});
    qio::fwrite(IOUNIT, "(T30,'Mz = ',E10.2,1X,A)", {VESMOMQ, MUNIT});
  }
  qio::fwrite(IOUNIT, "(12X,A,A,F8.2,1X,A)",
              {"Moments in this table are ", "computed about Xves = ", e.YAWARM, AUNIT});
  qio::write_line(IOUNIT, "");
  qio::fwrite(IOUNIT, "(A)", {"  Vessel  <---- Vessel System ---->  <---- Global System ---->      Net        Net"});
  qio::fwrite(IOUNIT, "(A)", {" Heading     VFx      VFy    Angle      GFx      GFy    Angle    Force     Moment"});
  qio::fwrite(IOUNIT, "(A,6(A),A)",
              {"  (deg)  ", std::string(" (") + TUNIT + ")", std::string(" (") + TUNIT + ")", " (deg) ",
               std::string(" (") + TUNIT + ")", std::string(" (") + TUNIT + ")", " (deg) ",
               std::string(" (") + TUNIT + ")  (" + MUNIT + ")"});
  for (int i = 0; i < NUMSLOQ; ++i) {
    // Must reproduce the headings at which the arrays were computed. For arrays from
    // GET_LF_NET_FORCES with LANGARRQ 0, SLOINCQ therefore has to be 2.5.
    const float psi_deg = LANGARRQ == 0 ? 360.0f - static_cast<float>(i) * SLOINCQ - STARTA
                                        : 360.0f - GLOB_VES_ATTACK_ANG[i];
    const float psi = psi_deg / kDegPerRad;
    const float vx = FXTMP[i], vy = FYTMP[i];
    // Turns the vessel-axis force into global axes: at heading 90 degrees, vx 10 and vy 0 give gx
    // 0 and gy 10.
    const float gx = vx * std::cos(psi) - vy * std::sin(psi);
    const float gy = vy * std::cos(psi) + vx * std::sin(psi);
    // A zero force gets the angle 0, because atan2 can return 180 degrees for zeros that carry a
    // sign.
    const bool none = gx == 0.0f && gy == 0.0f;
    const float va = none ? 0.0f : std::atan2(vy, vx) * kDegPerRad;
    const float ga = none ? 0.0f : std::atan2(gy, gx) * kDegPerRad;
    qio::fwrite(IOUNIT, "(1X,F6.1,2(2F9.1,F8.1),F9.1,1P,E11.2E2)",
                {REDDEG2(psi_deg), vx, vy, va, gx, gy, ga, std::sqrt(vx * vx + vy * vy), MZTMP[i]});
  }
}

void WRITE_LF_WND_FRC_PG(int IOUNIT, int NUMSLOQ, float /*DELTA_ANG*/, const float* SLOHDGQ, const float* FXTMP,
                         const float* FYTMP, const float* MZTMP, float WNDSPD, float WNDHDG, float /*VESANG_DEG*/) {
  qio::fwrite(IOUNIT, "(1X,I3)", {NUMSLOQ});
  // WNDSPD must not be 0, and the coefficients come out in the unit it is passed in, with no
  // conversion from knots.
  const float v2 = WNDSPD * WNDSPD;
  for (int i = 0; i < NUMSLOQ; ++i)
    qio::fwrite(IOUNIT, "(1X,F8.2,3E13.4E2)",
                {WNDHDG - SLOHDGQ[i], FXTMP[i] / v2, FYTMP[i] / v2, MZTMP[i] / v2});
}

namespace {
// The 30 arrays of the table step (361 entries each; 145 used).
struct TableArrays {
  float NET[3][361], WND[3][361], CUR[3][361], WVDFT[3][361], WVDRG[3][361];
  float SWLDFT[3][361], SWLDRG[3][361], SWLDFT2[3][361], SWLDRG2[3][361], EXT[3][361];
};
TableArrays& table_arrays() {
  // One static instance keeps the 10,830 values off the stack. Every run of the table step
  // overwrites it, so two runs must not overlap.
  static TableArrays a;
  return a;
}
}  // namespace

void write_force_coefficient_tables() {
  TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const WavcomRecord& g = wavcom();
  struct File {
    const char* name;
    int unit;
    bool on;
  };
  // The position in this list is the index that write and close use below, so a new entry belongs
  // at the end. Wind and current are on in every case because their coefficients exist without a
  // speed.
  const File files[9] = {{"LF_Wind_Frc_Cofs.kvsm", 1236, true},
                         {"LF_Crnt_Frc_Cofs.kvsm", 1237, true},
                         {"LF_WvDrft_Frc_Cofs.kvsm", 1238, t.LRANDM == 1},
                         {"LF_WvDrag_Frc_Cofs.kvsm", 1239, t.LRANDM == 1},
                         {"LF_SwlDrft_Frc_Cofs.kvsm", 1240, t.LSWELL == 1},
                         {"LF_SwlDrag_Frc_Cofs.kvsm", 1241, t.LSWELL == 1},
                         {"LF_SwlDrft2_Frc_Cofs.kvsm", 1242, t.LSWEL2 == 1},
                         {"LF_SwlDrag2_Frc_Cofs.kvsm", 1243, t.LSWEL2 == 1},
                         {"LF_External_Frc_Cofs.kvsm", 1249, t.AUXFRC() == 1}};
  for (const File& f : files)
    if (f.on) ZQOPEN(tdrec::aux_path(f.name), 1, 0, t.IDRIVE, f.unit, "QUASOT", t.EDUNIT, t.CMPUTR);

  constexpr int NUM_LO_TAB = 145;
  const float DELTA_ANG = 360.0f / 144.0f;
  float ATTACK[NUM_LO_TAB];
  // Runs down from 360 to 0, so the vessel heading, 360 less this angle, runs up from 0 to 360 in
  // steps of 2.5.
  for (int i = 1; i <= NUM_LO_TAB; ++i) ATTACK[i - 1] = static_cast<float>(NUM_LO_TAB - i) * DELTA_ANG;
  // Wind and current values are already per squared speed; switching this on would divide them by
  // it a second time.
  const bool SCALED = false;

  TableArrays& a = table_arrays();
  // One pass over the headings per component, each refreshing the RAOs at
  // every heading.  The refresh and the wave drag may print warnings that
  // depend on the heading or the component (a singular hull force solution,
  // the correlation underflow of one mode, once a run), so taking the three
  // components of a heading after one refresh would change the count and the
  // order of those lines.  The member drag's means of a heading serve the
  // later components (the same members in the same sea), and so do the RAO
  // rebuilds of a heading.
  {
    const envl::MeanSweepScope same_headings;
    const rao_keep::SweepScope same_raos;
    // Unit 0 turns the listing off, and LANGARRQ 1 takes the headings from ATTACK, so the STARTA
    // of 0 has no effect.
    for (int c = 0; c < 3; ++c)
      GET_LF_NET_FORCES(0, c + 1, a.NET[c], a.WND[c], a.CUR[c], a.WVDFT[c], a.WVDRG[c], a.SWLDFT[c], a.SWLDRG[c],
                        a.SWLDFT2[c], a.SWLDRG2[c], a.EXT[c], NUM_LO_TAB, ATTACK, 1, 0.0f);
  }

  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, " >>> Kivradyne: building low-frequency coefficient tables...");
  qio::write_line(t.EDUNIT, "");

  const float ves_deg = e.VESANG * kDegPerRad;
  auto write = [&](int k, float (*arr)[361], float strength, float heading) {
    WRITE_LF_FRC_PGS(files[k].unit, NUM_LO_TAB, DELTA_ANG, ATTACK, arr[0], arr[1], arr[2], strength, heading, ves_deg,
                     SCALED);
  };
  auto close = [&](int k) { HCLOSE(files[k].unit, tdrec::aux_path(files[k].name), "QUASOT", t.EDUNIT); };
  // The fallback heading 0 has to match the one GET_LF_NET_FORCES uses for a source that is off,
  // or the printed headings would not belong to the values.
  write(0, a.WND, t.WNDSPD, t.LWIND == 1 ? t.WNDHDG : 0.0f);
  close(0);
  write(1, a.CUR, t.CURSPD, t.LCURNT == 1 ? t.CURHDG : 0.0f);
  close(1);
  // Drift and drag of a wave system share one switch, so testing the drift entry covers both
  // files.
  if (files[2].on) {
    write(2, a.WVDFT, g.SWH, t.SEAHDG[0]);
    write(3, a.WVDRG, g.SWH, t.SEAHDG[0]);
    close(2);
    close(3);
  }
  if (files[4].on) {
    write(4, a.SWLDFT, t.SWELHT, t.SWLHDG);
    write(5, a.SWLDRG, t.SWELHT, t.SWLHDG);
    close(4);
    close(5);
  }
  if (files[6].on) {
    write(6, a.SWLDFT2, t.SWELHT2, t.SWLHDG2);
    write(7, a.SWLDRG2, t.SWELHT2, t.SWLHDG2);
    close(6);
    close(7);
  }
  if (files[8].on) {
    // The direction is held in radians and the table wants degrees.
    write(8, a.EXT, 1.0f, e.PHIFEX * kDegPerRad);
    close(8);
  }
}
