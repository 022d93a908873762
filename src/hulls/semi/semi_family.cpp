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

// The bytes from word FIRST through word LAST (members of one record, in
// layout order).
template <class T, class U>
std::size_t bytes_through(T& first, U& last) {
  return static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&last) - reinterpret_cast<unsigned char*>(&first)) +
         sizeof(U);
}
// The words from FIRST through LAST, written.
template <class T, class U>
void written_words(hulls::RebuildSpans& out, T& first, U& last) {
  out.add_written(&first, bytes_through(first, last));
}
// The same, read.
template <class T, class U>
void read_words(hulls::RebuildSpans& out, T& first, U& last) {
  out.add_read(&first, bytes_through(first, last));
}

// V (a word or a whole record), read.
template <class T>
void read_value(hulls::RebuildSpans& out, T& v) {
  out.add_read(&v, sizeof v);
}
// The entries of the first N members (or periods) of array A, read.
template <class T, std::size_t M>
void read_first(hulls::RebuildSpans& out, T (&a)[M], std::size_t n) {
  out.add_read(a, sizeof(T) * std::min(n, M));
}

// What SEMCHR, SEMFRC (passes 0 to 2, then the heading pass) and SEMRAO read
// before they write it, on a rebuild that asks nothing: the hull, member and
// wave words of the case record, the tendon terms and the platform weight of
// PASCOM, gravity, the heading, the period grid and the layout words of the
// work array (INDXUP), the members' waterplane gyradii (SUMALL reads them for
// a member crossing the waterline; SEMCHR writes them only for one crossing
// it upwards), the family's run-long flags (a warning due or not) and
// whether a search trial is on.  NOWARN and NBUG decide whether the rebuild
// writes a unit.
void semi_reads(hulls::RebuildSpans& out, std::size_t nwp, std::size_t ncyl) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  PascomRecord& pc = pascom();
  SimcomRecord& s = simcom();
  WavcomRecord& wc = wavcom();
  for (std::int32_t* w : {&t.SIMTYP, &t.NCYL, &t.NWP, &t.DRAG_ONLY, &t.NOWARN, &t.LSLPHT, &t.SQLFRC, &t.NBUG,
                          &t.LPHANTOM_WGHT, &t.SEMI_LIKE()})
    read_value(out, *w);
  for (float* w : {&t.DWATR, &t.TLP_TENSION, &t.DEPTH, &t.SLPHT, &t.DRAFT(), &t.AWP(), &t.DISPL(), &t.VKB(),
                   &t.VKML(), &t.VKMT(), &t.VKG(), &t.PGYR(), &t.RGYR(), &t.YGYR(), &t.LWL(), &t.BWL(), &t.VFWD(),
                   &t.VGLDIR()})
    read_value(out, *w);
  read_words(out, t.LPTDMP(), t.LHVPRD());  // LPTDMP LRLDMP LHVDMP LPTPRD LRLPRD LHVPRD
  read_words(out, t.PTDAMP(), t.HEVPRD());  // PTDAMP RLDAMP HVDAMP PITPRD ROLPRD HEVPRD
  read_first(out, t.T, nwp);
  read_first(out, t.RCYLB, ncyl);
  read_first(out, t.RCYLT, ncyl);
  read_first(out, t.NCYLTP, ncyl);
  read_first(out, t.XAREA, ncyl);
  read_first(out, t.DIAMS, ncyl);
  read_first(out, t.CYLCM, ncyl);
  read_first(out, t.CYLCMI, ncyl);
  read_first(out, t.CYLCD, ncyl);
  read_first(out, t.CYLCDI, ncyl);
  read_first(out, t.MEMDIR, ncyl);
  read_first(out, t.TOPTYP, ncyl);
  for (float* w : {&pc.DELTA_DRAFT, &pc.PTENDN, &pc.RTENDN, &pc.HTENDN, &pc.TLPWGHT}) read_value(out, *w);
  read_value(out, wc.G);
  read_value(out, wc.IRAO);
  read_first(out, h.RAOANG, static_cast<std::size_t>(std::max(1, static_cast<int>(wc.IRAO))));
  read_value(out, h.WCONST);
  for (std::int32_t* w : {&h.LCNSG, &h.LCNSWY, &h.LCNHV, &h.LCNROL, &h.LCNPIT, &h.LCNYAW, &h.LCNW, &h.LCNWK, &h.LCNW2})
    read_value(out, *w);
  unsigned char* const work = himem_detail::record_bytes();
  out.add_read(work + himem_detail::rl_offset(kLcnW), sizeof(float) * nwp);
  out.add_read(work + himem_detail::rl_offset(kLcnWk), sizeof(float) * nwp);
  read_first(out, s.MRWPG2, ncyl);
  read_first(out, s.MPWPG2, ncyl);
  read_value(out, semi_run::context());
  read_value(out, vessel_run::search_trial());
}

// What they always write before they read it, on a rebuild that asks nothing:
// - SEMCHR: the effective hydrostatics, masses, restoring terms, virtual
//   masses and inertias, centres of rotation, natural frequencies and common
//   scalars of HIMEM; the nine hydrostatic estimates of the case record
//   (cleared, then summed); the hull coefficients of PASCOM (group 1 but the
//   tendon restoring terms); in SIMCOM the pierce count, the square-law
//   coefficients and, for each of the NCYL members, its axis, pierce flag,
//   wetted length, centre, inertia tensors and drag coefficients (a dry
//   member's cleared);
// - SEMFRC: the damping ratios of SIMCOM (set to 0.1 by pass 0, then each by
//   its pass), RANCOF, SCALE and SDEPTH, LOCALCS.OMEGA2 (its wave numbers
//   through WAVVEC, before DISPRS reads it), and the forces of periods 1..NWP
//   in the six response arrays, which SEMRAO then turns into RAOs, and the
//   per-frequency index words of HIMEM (INDXUP, pass 0 first).
void semi_writes(hulls::RebuildSpans& out, std::size_t nwp, std::size_t ncyl) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  PascomRecord& pc = pascom();
  SimcomRecord& s = simcom();
  WavcomRecord& wc = wavcom();
  written_words(out, h.EVKG, h.WPMT);
  written_words(out, h.BEAM, h.SHIPL2);
  written_words(out, h.VTCRR, h.VTCRP);
  written_words(out, h.EDRAFT, h.EDRAFT);
  written_words(out, h.XSCALE, h.HVM1);  // XSCALE YSCALE GML GMT DELTA SDEPTH PRMT RRMT HC PTCH1 ROL1 HVM1
  written_words(out, h.WP, h.WH);
  written_words(out, h.JP, h.SWMAS);  // JP JR JH PTCHI ROLI YAWI HVMAS SGMAS SWMAS
  written_words(out, h.CSW, h.CSG);
  written_words(out, h.CYW, h.XCRPT);  // CYW XCRYW XCRPT
  written_words(out, h.EDISPL, h.EVKMT);
  written_words(out, h.IW, h.LYA);
  out.add_written(h.SCALE, sizeof h.SCALE);
  for (int d = 1; d <= kNdof; ++d) out.add_written(h.response(d).data(), sizeof(cfloat) * nwp);
  for (float* e : {&t.VOLEST(), &t.VCBEST(), &t.XCBEST(), &t.YCBEST(), &t.AWPEST(), &t.XWPCTR(), &t.YWPCTR(),
                   &t.GMTEST(), &t.GMLEST()})
    out.add_written(e, sizeof(float));
  written_words(out, pc.CMSRG, pc.ACDSW);
  written_words(out, pc.VTCRPS, pc.MENWLY);
  out.add_written(&s.NPIERCE, sizeof s.NPIERCE);
  out.add_written(s.LPIERCE, sizeof s.LPIERCE[0] * ncyl);
  out.add_written(s.CYLLEN, sizeof s.CYLLEN[0] * ncyl);
  out.add_written(s.DIRVEC, sizeof s.DIRVEC[0] * ncyl);
  out.add_written(s.CYLCG, sizeof s.CYLCG[0] * ncyl);
  out.add_written(s.FRCCOF, sizeof s.FRCCOF[0] * ncyl);
  out.add_written(s.MNTCOF, sizeof s.MNTCOF[0] * ncyl);
  written_words(out, s.CQRL, s.GAMHV);
  out.add_written(s.DRGFCF, sizeof s.DRGFCF[0] * ncyl);
  out.add_written(s.DRGMCF, sizeof s.DRGMCF[0] * ncyl);
  out.add_written(&wc.RANCOF, sizeof wc.RANCOF);
  out.add_written(&LOCALCS.OMEGA2, sizeof LOCALCS.OMEGA2);
}

void semi_rebuild_spans(hulls::RebuildSpans& out) {
  const TPCM& t = tpcm();
  const auto nwp = static_cast<std::size_t>(std::clamp(static_cast<int>(t.NWP), 0, kNarray));
  const auto ncyl = static_cast<std::size_t>(std::clamp(static_cast<int>(t.NCYL), 0, kMaxMembers));
  semi_reads(out, nwp, ncyl);
  semi_writes(out, nwp, ncyl);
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
