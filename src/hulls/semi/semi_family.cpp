// The member hull in the hull protocol table.
#include <algorithm>
#include <cstddef>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace {
// The member record, the family's once-per-run flags and whether the state
// characterized is a trial of the equilibrium search (the characterization
// judges the restoring of the free modes only outside one).
int semi_state(hulls::HullState* out) {
  out[0] = {&simcom(), sizeof(SimcomRecord)};
  out[1] = {&semi_run::context(), sizeof(semi_run::Context)};
  out[2] = {&vessel_run::search_trial(), sizeof(bool)};
  return 3;
}

// The words from FIRST to LAST (members of one record, in layout order).
template <class T, class U>
void words(hulls::RebuildSpans& out, T& first, U& last) {
  out.add_written(&first, static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&last) -
                                                   reinterpret_cast<unsigned char*>(&first)) +
                              sizeof(U));
}

// The same, for words the rebuild never touches.
template <class T, class U>
void untouched(hulls::RebuildSpans& out, T& first, U& last) {
  out.add_untouched(&first, static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&last) -
                                                     reinterpret_cast<unsigned char*>(&first)) +
                                sizeof(U));
}

// What SEMCHR, SEMFRC (passes 0 to 2, then the heading pass) and SEMRAO
// always write before they read it, on a rebuild that asks nothing:
// - SEMCHR: the effective hydrostatics, masses, restoring terms, virtual
//   masses and inertias, centres of rotation, natural frequencies and common
//   scalars of HIMEM; the nine hydrostatic estimates of the case record
//   (cleared, then summed); the hull coefficients of PASCOM (group 1 but the
//   tendon restoring terms); in SIMCOM the pierce count, the square-law
//   coefficients and, for each of the NCYL members, its pierce flag, wetted
//   length, centre, inertia tensors and drag coefficients (a dry member's
//   cleared);
// - SEMFRC: the damping ratios of SIMCOM (set to 0.1 by pass 0, then each by
//   its pass), RANCOF, SCALE and SDEPTH, LOCALCS.OMEGA2 (its wave numbers
//   through WAVVEC, before DISPRS reads it), and the forces of periods 1..NWP
//   in the six response arrays, which SEMRAO then turns into RAOs, and the
//   per-frequency index words of HIMEM (INDXUP, pass 0 first).
// Untouched, though other passes of a run write them between rebuilds: the
// wave-frequency statistics and relative RAO tables of PASCOM (groups 3 and
// 6 to 10) and its net tendon force; in HIMEM the sea-heading tables (IRAN,
// ISWL, ISWL2, INTGFL), the vessel rotation, the response spectrum scratch
// and statistics loop words (PSD, IHT, IHD), the pass words LOCSIG to LFRFLG
// and IUNX; the spectra flag LWVCMP of WAVCOM; in the case record the wind
// spectral densities (WNDDEN, WNDDNY, WNDDNZ), the motion-report points
// (IVESL, LDSP, RACC) and the pitch angle WPITCH; the second word of LOCALCS
// (the wave-current term).
void semi_rebuild_spans(hulls::RebuildSpans& out) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  PascomRecord& pc = pascom();
  SimcomRecord& s = simcom();
  WavcomRecord& wc = wavcom();
  words(out, h.EVKG, h.WPMT);
  words(out, h.BEAM, h.SHIPL2);
  words(out, h.VTCRR, h.VTCRP);
  words(out, h.EDRAFT, h.EDRAFT);
  words(out, h.XSCALE, h.HVM1);  // XSCALE YSCALE GML GMT DELTA SDEPTH PRMT RRMT HC PTCH1 ROL1 HVM1
  words(out, h.WP, h.WH);
  words(out, h.JP, h.SWMAS);  // JP JR JH PTCHI ROLI YAWI HVMAS SGMAS SWMAS
  words(out, h.CSW, h.CSG);
  words(out, h.CYW, h.XCRPT);  // CYW XCRYW XCRPT
  words(out, h.EDISPL, h.EVKMT);
  words(out, h.IW, h.LYA);
  out.add_written(h.SCALE, sizeof h.SCALE);
  const int nwp = std::clamp(static_cast<int>(t.NWP), 0, kNarray);
  for (int d = 1; d <= kNdof; ++d) out.add_written(h.response(d).data(), sizeof(cfloat) * static_cast<std::size_t>(nwp));
  for (float* e : {&t.VOLEST(), &t.VCBEST(), &t.XCBEST(), &t.YCBEST(), &t.AWPEST(), &t.XWPCTR(), &t.YWPCTR(),
                   &t.GMTEST(), &t.GMLEST()})
    out.add_written(e, sizeof(float));
  words(out, pc.CMSRG, pc.ACDSW);
  words(out, pc.VTCRPS, pc.MENWLY);
  const std::size_t ncyl = static_cast<std::size_t>(std::clamp(static_cast<int>(t.NCYL), 0, kMaxMembers));
  out.add_written(&s.NPIERCE, sizeof s.NPIERCE);
  out.add_written(s.LPIERCE, sizeof s.LPIERCE[0] * ncyl);
  out.add_written(s.CYLLEN, sizeof s.CYLLEN[0] * ncyl);
  out.add_written(s.CYLCG, sizeof s.CYLCG[0] * ncyl);
  out.add_written(s.FRCCOF, sizeof s.FRCCOF[0] * ncyl);
  out.add_written(s.MNTCOF, sizeof s.MNTCOF[0] * ncyl);
  words(out, s.CQRL, s.GAMHV);
  out.add_written(s.DRGFCF, sizeof s.DRGFCF[0] * ncyl);
  out.add_written(s.DRGMCF, sizeof s.DRGMCF[0] * ncyl);
  out.add_written(&wc.RANCOF, sizeof wc.RANCOF);
  out.add_written(&LOCALCS.OMEGA2, sizeof LOCALCS.OMEGA2);

  out.add_untouched(&pc.WSGRMS, offsetof(PascomRecord, FZMREQ0) - offsetof(PascomRecord, WSGRMS));
  out.add_untouched(&pc.MOORCTR_Z_VAR, sizeof(PascomRecord) - offsetof(PascomRecord, MOORCTR_Z_VAR));
  out.add_untouched(&LOCALCS.DUMMY, sizeof LOCALCS.DUMMY);
  out.add_untouched(h.IRAN, offsetof(HimemRecord, LRAO) - offsetof(HimemRecord, IRAN));
  untouched(out, h.ROTVES, h.ROTVES);
  untouched(out, h.PSD, h.IHD);
  untouched(out, h.LOCSIG, h.LFRFLG);
  untouched(out, h.IUNX, h.IUNX);
  untouched(out, wc.LWVCMP, wc.LWVCMP);
  untouched(out, pc.NET_TNDN_FRC, pc.NET_TNDN_FRC);
  untouched(out, t.WNDDEN, t.WNDDEN);
  untouched(out, t.WNDDNY, t.WNDDNZ);
  untouched(out, t.IVESL(), t.IVESL());
  untouched(out, t.LDSP(), t.LDSP());
  untouched(out, t.RACC(), t.RACC());
  untouched(out, t.WPITCH(), t.WPITCH());
}
}  // namespace

void bind_semi_hull_family() {
  hulls::HullCalls c;
  c.name = "semisubmersible";
  c.characterize = &SEMCHR;
  c.forces = &SEMFRC;
  c.raos = &SEMRAO;
  c.summary = &SEMSUM;
  c.motion_page = &SEMOUT;
  c.state = &semi_state;
  c.rebuild_spans = &semi_rebuild_spans;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
}
