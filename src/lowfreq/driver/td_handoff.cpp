// The time-domain hand-off of the slow-drift analysis.
#include "lowfreq/driver/td_handoff.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "linestatics/line_tables.h"
#include "vessel/spcproces.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

// A set limit is returned as it is, without the doubling for a single line. Otherwise the
// narrowest line type governs: spans of 120 and 80 give 80, or 160 when NLIN is 1.
float mooring_map_span() {
  const TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  if (t.excursionLimitDiameter() != 0.0f) return t.excursionLimitDiameter();
  float XSPAN = 1.0e20f;
  // Table indices out of range fall back to the last row, 90, and below to the first layer, which
  // keeps the SEPVES lookups within those bounds.
  const int row = t.NUMTAB() >= 1 && t.NUMTAB() <= 90 ? t.NUMTAB() : 90;
  const int layer = L.MIDLYR >= 1 && L.MIDLYR <= 29 ? L.MIDLYR : 1;
  // The loop counter is the shared LINCOM field itself, so ITYP is changed for whoever reads it
  // after this call.
  for (L.ITYP = 1; L.ITYP <= t.NTYP && L.ITYP <= 150; ++L.ITYP) {
    const float span = L.SEPVES[L.ITYP - 1][layer - 1][row - 1] - L.SEPVES[L.ITYP - 1][layer - 1][0];
    if (span < XSPAN) XSPAN = span;
  }
  if (t.NLIN == 1) XSPAN = XSPAN + XSPAN;
  return XSPAN;
}

void restore_saved_switches() {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  const KivraSupRecord& k = kivra_sup();
  t.LWIND = k.LWIND_sav;
  t.LCURNT = k.LCURNT_sav;
  t.LCURML = k.LCURML_sav;
  t.LRANDM = k.LRANDM_sav;
  t.LSWELL = k.LSWELL_sav;
  t.LSWEL2 = k.LSWEL2_sav;
  t.AUXFRC() = k.AUXFRC_sav;
  t.CRDSYS() = k.CRDSYS_sav;
  t.LVMR1() = k.LVMR1_sav;
  t.XVFRC() = k.XVFRC_sav;
  t.YVFRC() = k.YVFRC_sav;
  // The resultant is rebuilt from the components just restored, so these lines must follow XVFRC
  // and YVFRC: 3 and 4 give 5. A zero force has no direction, and PHIFEX then keeps its previous
  // value.
  e.FEXTRN = std::sqrt(t.XVFRC() * t.XVFRC() + t.YVFRC() * t.YVFRC());
  if (e.FEXTRN != 0.0f) e.PHIFEX = std::atan2(t.YVFRC(), t.XVFRC());
  t.VESMOM() = k.VESMOM_sav;
  t.XVLOC() = k.XVLOC_sav;
  t.YVLOC() = k.YVLOC_sav;
  t.AXFC2() = k.AXFC2_sav;
  t.AXFC3() = k.AXFC3_sav;
}

// The steps depend on their order. Bandwidths and group speeds test the wave switches of the run
// just made, the restore then overwrites those switches, and the deck is built and written last.
bool time_domain_handoff(const HandoffInputs& in) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  PascomRecord& p = pascom();
  const WavcomRecord& w = wavcom();
  // Leaves before anything is changed, so the saved switches are not restored on this path and the
  // caller is told to carry on.
  if (t.WriteAuxDatFiles() != 1 || t.CMPUTR == 3) return false;
  const AnalysisPhases& ph = analysis_phases();

  // 1. Map extent.
  const float XSPAN = mooring_map_span();
  const float YSPAN = XSPAN;

  // 2. The maps of the tension-leg platform and the spar are approximate.
  if (tendon_case(t.SIMTYP)) {
    qio::fwrite(t.EDUNIT, "(/,A,/)",
                {" ++> Warning: FENRath and Quelda mooring & line tension maps only approximately supported ..."});
    PRSRET(t.EDUNIT, 5, t.LBACK);
  }

  // 3. Bandwidths of the wave systems that are on.
  const std::span<const float> W(w.W, 100);
  // Only the bandwidths are kept, in the PASCOM record; the RMS values and the peak period are
  // scratch and each call reuses them. A system that is off keeps the bandwidth already stored.
  float rms = 0, rmsdot = 0, tpeak = 0;
  if (t.LRANDM == 1) SPCPROCES(std::span<const float>(w.WPSD, 100), W, rms, rmsdot, p.WVBANDW, tpeak);
  if (t.LSWELL == 1) SPCPROCES(std::span<const float>(w.SWLPSD, 100), W, rms, rmsdot, p.SWLBANDW, tpeak);
  if (t.LSWEL2 == 1) SPCPROCES(std::span<const float>(w.SWLPSD2, 100), W, rms, rmsdot, p.SWLBANDW2, tpeak);

  // 4. Group speeds (the switches as they were before the restore).
  float gpsd[6] = {0, 0, 0, 0, 0, 0};
  // Fills two neighbouring entries of gpsd, one per spectrum component: 0 and 1 for the random
  // waves, 2 and 3 for the swell, 4 and 5 for the second swell. A system that is off leaves its
  // pair at 0.
  auto pair = [&](int sw, const float* psd, float attack, int system, float* out) {
    if (sw != 1) return;
    for (int comp = 1; comp <= 2; ++comp)
      out[comp - 1] = ph.GRPSPD(std::span<const float>(psd, 100), comp, attack, e.IWDFPX, system);
  };
  pair(t.LRANDM, w.WPSD, e.SWAVE_ATTACK, 1, &gpsd[0]);
  pair(t.LSWELL, w.SWLPSD, e.SSWEL_ATTACK, 2, &gpsd[2]);
  pair(t.LSWEL2, w.SWLPSD2, e.SSWEL_ATTACK2, 3, &gpsd[4]);

  // 5. The user's own settings back after a no-equilibrium run.
  if (t.noEquil != 0) restore_saved_switches();

  // 6, 7. The deck.
  KivraDeckArgs d = free_floating_deck(in.Lct_m, in.FACQ2, gpsd);
  // The deck carries this switch as a real number, 1 or 0.
  d.SPREAD = in.SPREAD ? 1.0f : 0.0f;
  d.Kr_m = in.Kr_m;
  d.Kp_m = in.Kp_m;
  d.Kphi_m = in.Kphi_m;
  d.Cx_m = in.Cx_m;
  d.Cy_m = in.Cy_m;
  d.Cphic_m = in.Cphic_m;
  // Takes the source number counted from 1, so triple(10) reads row 9 of ENV_CDAMP, in the order
  // surge, sway, yaw.
  auto triple = [&](int source) {
    return KivraDeckArgs::Triple{in.ENV_CDAMP[source - 1][0], in.ENV_CDAMP[source - 1][1],
                                 in.ENV_CDAMP[source - 1][2]};
  };
  // A nonzero kvUserSWD puts the user's three coefficients in place of the computed still-water
  // damping, source 1.
  d.still_water_drag = t.kvUserSWD != 0 ? KivraDeckArgs::Triple{t.CxUser(), t.CyUser(), t.CzUser()} : triple(1);
  d.Wind = triple(2);
  d.Crnt = triple(3);
  d.WavR = triple(4);
  d.WavA = triple(5);
  d.SwlR = triple(6);
  d.SwlA = triple(7);
  d.Mrln = triple(10);
  d.Us_1 = triple(11);
  d.Us_2 = triple(12);
  d.Us_3 = triple(13);
  d.CRMrsq = in.CRMrsq;
  d.CPMrsq = in.CPMrsq;
  d.CZMrsq = in.CZMrsq;
  d.CRHlsq = in.CRHlsq;
  d.CPHlsq = in.CPHlsq;
  d.CZHlsq = in.CZHlsq;
  d.SRGDMP_kvsim = in.SRGDMP_kvsim;
  d.SWYDMP_kvsim = in.SWYDMP_kvsim;
  d.YAWDMP_kvsim = in.YAWDMP_kvsim;
  d.SYS_X_VIRTUAL_INERTIA = in.SYS_X_VIRTUAL_INERTIA;
  d.SYS_Y_VIRTUAL_INERTIA = in.SYS_Y_VIRTUAL_INERTIA;
  d.SYS_Z_VIRTUAL_INERTIA = in.SYS_Z_VIRTUAL_INERTIA;
  // Both directions get the same span, so the force map is square.
  d.XSPAN = XSPAN;
  d.YSPAN = YSPAN;
  // Comes after every assignment to d, since a field set later would not reach the deck.
  ph.WRITE_KIVRA_DATA(d);

  // 8.
  return t.noEquil != 0;
}
