// The point-motion step: displacements, velocities or accelerations of the
// motion-report points, resolved on the line frame of each fairlead.
#include "vessel/point_motions.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/complex_lanes.h"
#include "vessel/motion_file.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_pages.h"
#include "vessel/statistics.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/magnitude.h"
#include "vexnal/matrix.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using cf = std::complex<float>;
constexpr int kMaxPointsPerCall = 149;

// What the pass keeps per group: 100 grid points by two positions.
struct GroupState {
  float amp[100][2][3];
  int pha[100][2][3];
  float hamp[100][2][3];
  int hpha[100][2][3];
  cf motion[100][2][3];  // with forward speed
  cf hinge[100][2][3];   // with forward speed
  float wenctr[100];
  float period[100];
  float anglat[2], angvrt[2];
  motion_file::LineFrame frame[2];  // of the two positions' line angles
};
GroupState g_state;

[[noreturn]] void read_error(int edunit) { FILERR("Unknown", "ACCOUT", edunit, 5); }

void report_line(rao_pages::PageText& T, float per, int ncol, const float (&a)[2][3], const int (&p)[2][3]) {
  qio::Items items{per};
  for (int j = 0; j < ncol; ++j) {
    for (int c = 0; c < 3; ++c) {
      items.emplace_back(a[j][c]);
      items.emplace_back(p[j][c]);
    }
  }
  T.line(qio::format("(1X,F6.2,6(F7.3,'/',I4))", items));
}

// Header into T (the kept page text of the call).
void acc_header(rao_pages::PageText& T, const float (*RRR)[3], int IMIN, int IMAX, int HINGE_PASS) {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  rao_pages::headr2(false, T);
  if (t.AUXVSH() != 0) {
    T.line(" >>> NOTE:  The following RAO data are USER-SUPPLIED");
    T.line("");
  }
  if (t.ISPM > 1) {
    T.line("");
    if (t.TRIMDG() == 0.0f && t.HEELDG() == 0.0f) {
      T.line(" >>> Notes: Coordinates in the vessel system.");
      T.line("     Vectorial components along rotated axes comprising:");
      T.line("     Origin at the fairlead;");
      T.line("     (x,z) in the (vertical) line plane;");
      T.line("     z points away from the anchor along the line tangent;");
      T.line("     [x,y] orientations set by z (and the right hand rule).");
    } else {
      T.line(" >>> Note: Coordinates are relative to an earth-vertical global system with");
      T.line("     origin at keel level below the plan-view waterplane centroid of the");
      T.line("     untrimmed vessel. Vectorial motion components are in a rotated r.h.");
      T.line("     system with (x,z) in plane of line, z upwards along line tangent.");
    }
    T.line("");
  }
  const std::string u = CAPUN(t.NUNTS + 2).substr(0, 2);
  const std::string tail = " PER UNIT WAVE AMP. (S.A./S.A.)  +++";
  std::string title;
  if (h.LFRFLG == 2) {
    title = std::string(5, ' ') + "+++  ACCELERATION RAOS IN " + u + "/SEC**2" + tail;
  } else if (h.LFRFLG == 3) {
    title = std::string(9, ' ') + "+++  VELOCITY RAOS IN " + u + "/SEC" + tail;
  } else if (HINGE_PASS == 1) {
    title = std::string(5, ' ') + "+++  BALL HINGE RAOS (HA_ves) IN DEG. PER UNIT WAVE AMP. (S.A./S.A.) +++";
  } else if (t.LGAP == 0) {
    title = std::string(8, ' ') + "+++   DISPLACEMENT RAOS IN  " + u + tail;
  } else {
    title = std::string(8, ' ') + "+++ RELATIVE MOTION RAOS IN " + u + tail;
  }
  T.line(title);
  T.line("");
  T.line("");
  const bool two = h.NCOL == 2;
  const std::string coords = "----     COORDINATES     ----";
  T.line(std::string(10, ' ') + coords + (two ? std::string(7, ' ') + coords : std::string()));
  const auto coord = [&](int p) {
    return qio::format("('(',F7.1,',',F7.1,',',F7.1,')')", {RRR[p - 1][0], RRR[p - 1][1], RRR[p - 1][2]});
  };
  T.line(std::string(12, ' ') + coord(IMIN) + (two ? std::string(11, ' ') + coord(IMAX) : std::string()));
  T.line("");
  T.line("");
  const std::string comps = "   X COMP      Y COMP      Z COMP";
  T.line("  WAVE" + std::string(3, ' ') + comps + (two ? std::string(3, ' ') + comps : std::string()));
  std::string heads = " PERIOD  ";
  for (int c = 1; c <= 3 * h.NCOL; ++c) heads += c < 6 ? "  AM/PHASE  " : "  AM/PHASE";
  T.line(heads);
  T.line("  (SEC)");
  T.line("");
  T.line("");
}

// The six responses of a body at one frequency (V = lanes2), or at two
// consecutive frequencies (V = lanes4).
template <class V>
struct ResponseLanes {
  V surge, sway, heave, roll, pitch, yaw;
};

// The translations and rotations of the usual case's point record: the
// point's motion from the responses, resolved on its line frame, as the
// general loop of ACCOUT forms them.
template <class V>
[[gnu::always_inline]] inline motion_file::detail::Resolved<V> usual_lanes(const ResponseLanes<V>& v, float x, float y,
                                                                          float z, const motion_file::LineFrame& F,
                                                                          float vtcrp, float vtcrr, bool tendon_stretch,
                                                                          float dstrech_dx, float dstrech_dy) {
  const V X0 = v.surge + (z - vtcrp) * v.pitch - y * v.yaw;
  const V Y0 = v.sway + x * v.yaw - (z - vtcrr) * v.roll;
  const V Z0 = v.heave + y * v.roll - x * v.pitch;
  const V p[3] = {X0, Y0, Z0};
  const V r[3] = {v.roll, v.pitch, v.yaw};
  return motion_file::detail::resolve_lanes(p, r, F, tendon_stretch, dstrech_dx, dstrech_dy);
}

// The responses by frequency, one array per response (consecutive
// frequencies side by side).
struct ResponseArrays {
  const cf *surge, *sway, *heave, *roll, *pitch, *yaw;
  ResponseLanes<complex_lanes::lanes2> one(int iw) const {
    using complex_lanes::as_lanes;
    return {as_lanes(surge[iw]), as_lanes(sway[iw]),  as_lanes(heave[iw]),
            as_lanes(roll[iw]),  as_lanes(pitch[iw]), as_lanes(yaw[iw])};
  }
  // Frequencies iw and iw + 1.
  ResponseLanes<complex_lanes::lanes4> two(int iw) const {
    using complex_lanes::load_pair;
    return {load_pair(surge + iw), load_pair(sway + iw),  load_pair(heave + iw),
            load_pair(roll + iw),  load_pair(pitch + iw), load_pair(yaw + iw)};
  }
};

// What the point records of one call's usual case are made of besides the
// point and its line frame: the responses by frequency and the constants.
struct UsualInputs {
  std::vector<cf> at;  // the six responses by frequency: response r, frequency iw at r * nwp + iw
  int nwp = 0;
  float vtcrp = 0.0f, vtcrr = 0.0f;
  bool tendon_stretch = false;
  float dstrech_dx = 0.0f, dstrech_dy = 0.0f;
  ResponseArrays arrays() const {
    const cf* p = at.data();
    const std::size_t n = static_cast<std::size_t>(nwp);
    return {p, p + n, p + 2 * n, p + 3 * n, p + 4 * n, p + 5 * n};
  }
};

// The records of one point of the usual case, every frequency, as the held
// motion file keeps them: the first frequency's record as the general loop
// made it, the others made again from what made them when they are read.
class UsualPointRecords final : public motion_file::PointBlock {
 public:
  UsualPointRecords(std::shared_ptr<const UsualInputs> in, float x, float y, float z,
                    const motion_file::LineFrame& F, const motion_file::PointRecord& first)
      : PointBlock(static_cast<std::size_t>(in->nwp)), in_(std::move(in)), x_(x), y_(y), z_(z), F_(F), first_(first) {}
  motion_file::PointRecord record(std::size_t i) const override {
    if (i == 0) return first_;
    const UsualInputs& u = *in_;
    const ResponseArrays a = u.arrays();
    const int iw = static_cast<int>(i);
    const ResponseLanes<complex_lanes::lanes2> v = a.one(iw);
    const auto q = usual_lanes(v, x_, y_, z_, F_, u.vtcrp, u.vtcrr, u.tendon_stretch, u.dstrech_dx, u.dstrech_dy);
    using complex_lanes::as_complex;
    motion_file::PointRecord o;
    o.CQRX = as_complex(q.qx);
    o.CQRY = as_complex(q.qy);
    o.CQRZ = as_complex(q.qz);
    o.CRRAOP = a.roll[iw];
    o.CYRAOP = a.yaw[iw];
    o.CPRAOP = a.pitch[iw];
    o.CQFLD_X = as_complex(q.fx);
    o.CQFLD_Y = as_complex(q.fy);
    o.CQFLD_Z = as_complex(q.fz);
    return o;
  }
  // Two frequencies at a time, each with the bits record() gives.
  void records(std::size_t i, std::size_t n, motion_file::PointRecord* out) const override {
    using complex_lanes::first_of;
    using complex_lanes::second_of;
    const UsualInputs& u = *in_;
    const ResponseArrays a = u.arrays();
    const std::size_t end = i + n;
    if (i == 0 && n != 0) {
      *out++ = first_;
      ++i;
    }
    for (; i + 2 <= end; i += 2, out += 2) {
      const int iw = static_cast<int>(i);
      const ResponseLanes<complex_lanes::lanes4> v = a.two(iw);
      const auto q = usual_lanes(v, x_, y_, z_, F_, u.vtcrp, u.vtcrr, u.tendon_stretch, u.dstrech_dx, u.dstrech_dy);
      out[0].CQRX = first_of(q.qx);
      out[1].CQRX = second_of(q.qx);
      out[0].CQRY = first_of(q.qy);
      out[1].CQRY = second_of(q.qy);
      out[0].CQRZ = first_of(q.qz);
      out[1].CQRZ = second_of(q.qz);
      out[0].CRRAOP = a.roll[iw];
      out[1].CRRAOP = a.roll[iw + 1];
      out[0].CYRAOP = a.yaw[iw];
      out[1].CYRAOP = a.yaw[iw + 1];
      out[0].CPRAOP = a.pitch[iw];
      out[1].CPRAOP = a.pitch[iw + 1];
      out[0].CQFLD_X = first_of(q.fx);
      out[1].CQFLD_X = second_of(q.fx);
      out[0].CQFLD_Y = first_of(q.fy);
      out[1].CQFLD_Y = second_of(q.fy);
      out[0].CQFLD_Z = first_of(q.fz);
      out[1].CQFLD_Z = second_of(q.fz);
    }
    if (i < end) *out = record(i);
  }

 private:
  std::shared_ptr<const UsualInputs> in_;
  float x_, y_, z_;
  motion_file::LineFrame F_;
  motion_file::PointRecord first_;
};

// The usual case of a group's frequency loop, from frequency iw0 (0-based)
// on: displacements of a moored body resolved on the line frames the first
// frequency read, without forward speed, trim or heel, wave-relative motion
// or pages.  Each frequency and point takes the operations of the general
// loop in ACCOUT in the same order, so the records, the squared amplitudes
// and the hinge amplitudes have the same bits; the loop only keeps what it
// reads in locals.
struct GroupPass {
  ResponseArrays v;     // the six responses by frequency
  const float* w;       // grid frequencies
  const float* period;  // wave periods
  const float (*RRR)[3];
  int imin, imax, nwp, narray;
  float vtcrp, vtcrr;
  bool tendon_stretch;
  float dstrech_dx, dstrech_dy;
  motion_file::RecordBatch* first;   // records of the group's first point; null without files
  motion_file::RecordBatch* second;  // of its second point
  std::shared_ptr<const UsualInputs> inputs;  // what the records are made of (with files)
  bool hinge;                        // keep the hinge amplitudes
  float *sqx, *sqy, *sqz;            // squared amplitudes (RLDUM from LACRAO, per axis)
};

// The double-precision squared moduli of the two complex values of q, each
// formed as magnitude() forms it.
using doubles2 = double __attribute__((vector_size(16)));
[[gnu::always_inline]] inline doubles2 squared_moduli(complex_lanes::lanes4 q) {
  const doubles2 d0 = __builtin_convertvector(__builtin_shufflevector(q, q, 0, 1), doubles2);
  const doubles2 d1 = __builtin_convertvector(__builtin_shufflevector(q, q, 2, 3), doubles2);
  const doubles2 s0 = d0 * d0, s1 = d1 * d1;
  return __builtin_shufflevector(s0, s1, 0, 2) + __builtin_shufflevector(s0, s1, 1, 3);
}

// The correctly rounded roots of both lanes.
[[gnu::always_inline]] inline doubles2 roots(doubles2 s) {
#if defined(__SSE2__)
  return _mm_sqrt_pd(s);
#else
  return doubles2{std::sqrt(s[0]), std::sqrt(s[1])};
#endif
}

// The hinge amplitudes |Z| * kDegPerRad of the three rotations of two
// frequencies into a0 (the first) and a1, as magnitude() forms each |Z|:
// the double sum of squares of two finite parts is finite, so where a sum is
// not, magnitude() itself forms the pair's amplitudes.
[[gnu::always_inline]] inline void hinge_amplitudes(const motion_file::detail::Resolved<complex_lanes::lanes4>& q,
                                                    float (&a0)[3], float (&a1)[3]) {
  const doubles2 s[3] = {squared_moduli(q.fx), squared_moduli(q.fy), squared_moduli(q.fz)};
  constexpr double kHuge = std::numeric_limits<double>::max();
  const auto finite = (s[0] <= kHuge) & (s[1] <= kHuge) & (s[2] <= kHuge);
  if (finite[0] != 0 && finite[1] != 0) {
    for (int c = 0; c < 3; ++c) {
      const complex_lanes::lanes2 m = __builtin_convertvector(roots(s[c]), complex_lanes::lanes2) * kDegPerRad;
      a0[c] = m[0];
      a1[c] = m[1];
    }
    return;
  }
  const complex_lanes::lanes4 v[3] = {q.fx, q.fy, q.fz};
  for (int c = 0; c < 3; ++c) {
    a0[c] = magnitude(complex_lanes::first_of(v[c])) * kDegPerRad;
    a1[c] = magnitude(complex_lanes::second_of(v[c])) * kDegPerRad;
  }
}

// std::norm of the two complex values of q into out[0], out[1], each taken
// by std::norm itself, as the loop that writes the pages takes it (the sign
// of an undefined square is the compiler's: any NaN prints alike).
[[gnu::always_inline]] inline void norms(complex_lanes::lanes4 q, float* out) {
  out[0] = std::norm(complex_lanes::first_of(q));
  out[1] = std::norm(complex_lanes::second_of(q));
}

// With files, the group's records go to the batches as one block per point
// (the first frequency's record, which the general loop made, in `first`).
// Point by point, two frequencies at a time.
void resolve_group_frequencies(const GroupPass& g, int iw0, GroupState& s, const motion_file::PointRecord (&first)[2]) {
  for (int iw = iw0; iw < g.nwp; ++iw) {
    s.wenctr[iw] = g.w[iw];
    s.period[iw] = g.period[iw];
  }
  for (int I = g.imin; I <= g.imax; ++I) {
    const int J = I - g.imin + 1;
    const float x = g.RRR[I - 1][0], y = g.RRR[I - 1][1], z = g.RRR[I - 1][2];
    const motion_file::LineFrame F = s.frame[J - 1];
    const int col = (J - 1) * 3 * g.narray;
    float* const sqx = g.sqx + col;
    float* const sqy = g.sqy + col;
    float* const sqz = g.sqz + col;
    int iw = iw0;
    for (; iw + 1 < g.nwp; iw += 2) {
      const auto q = usual_lanes(g.v.two(iw), x, y, z, F, g.vtcrp, g.vtcrr, g.tendon_stretch, g.dstrech_dx,
                                 g.dstrech_dy);
      if (g.hinge) hinge_amplitudes(q, s.hamp[iw][J - 1], s.hamp[iw + 1][J - 1]);
      norms(q.qx, sqx + iw);
      norms(q.qy, sqy + iw);
      norms(q.qz, sqz + iw);
    }
    if (iw < g.nwp) {
      using complex_lanes::as_complex;
      const auto q = usual_lanes(g.v.one(iw), x, y, z, F, g.vtcrp, g.vtcrr, g.tendon_stretch, g.dstrech_dx,
                                 g.dstrech_dy);
      if (g.hinge) {
        s.hamp[iw][J - 1][0] = magnitude(as_complex(q.fx)) * kDegPerRad;
        s.hamp[iw][J - 1][1] = magnitude(as_complex(q.fy)) * kDegPerRad;
        s.hamp[iw][J - 1][2] = magnitude(as_complex(q.fz)) * kDegPerRad;
      }
      sqx[iw] = std::norm(as_complex(q.qx));
      sqy[iw] = std::norm(as_complex(q.qy));
      sqz[iw] = std::norm(as_complex(q.qz));
    }
  }
  if (g.first == nullptr) return;
  for (int I = g.imin; I <= g.imax; ++I) {
    const int J = I - g.imin + 1;
    (J == 1 ? *g.first : *g.second)
        .add_block(std::make_shared<const UsualPointRecords>(g.inputs, g.RRR[I - 1][0], g.RRR[I - 1][1],
                                                             g.RRR[I - 1][2], s.frame[J - 1], first[J - 1]));
  }
}

}  // namespace

void ACC_HEADER(const float (*RRR)[3], int IMIN, int IMAX, int HINGE_PASS) {
  rao_pages::PageText T;
  acc_header(T, RRR, IMIN, IMAX, HINGE_PASS);
}

void ACCOUT(int NNN, const float (*RRR)[3]) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  const int edunit = t.EDUNIT;
  GroupState& s = g_state;
  using complex_lanes::as_complex;
  using complex_lanes::as_lanes;

  if (NNN > kMaxPointsPerCall) {
    qio::write_line(edunit, "");
    qio::fwrite(edunit, "(' ++> Too many motion-report points (=',I4,'); at most ',I3,' are allowed.')",
                {NNN, kMaxPointsPerCall});
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(edunit, 5, lback); });
  }
  const int nnn = NNN > 0 ? NNN : 0;
  const int irao = wc.IRAO;
  const float beta = h.RAOANG[irao - 1] / kDegPerRad;
  const float cb = std::cos(beta), sb = std::sin(beta);
  const float vcomp = t.VFWD() * std::cos((h.RAOANG[irao - 1] - t.VGLDIR()) / kDegPerRad);
  const bool speed = t.VFWD() != 0.0f;
  const int nrep = (nnn + 1) / 2;
  const int nwp = t.NWP;
  const int ispm = t.ISPM;
  const bool branchA = ispm == 4 || ispm == 5 || ispm == 6 || ispm == 8 || (ispm == 2 && t.SIMTYP == 13);
  const bool branchB = (ispm == 2 && t.SIMTYP != 13) || ispm == 3;
  const bool rotate = t.HEELDG() != 0.0f || t.TRIMDG() != 0.0f;
  const bool report = t.NEGSUM == 0 && (t.ALLRAO != 0 || (h.LRAO[irao - 1] != 0 && t.LODRAO != 0));
  const bool hinge_pass = ispm > 1 && h.LFRFLG == 4;
  // A slow-drift run (case type 16) opens no motion file, line-angle file or
  // first-body file: the point motions are computed without file work, on
  // the line frame of a vertical line.
  const bool files = t.SIMTYP != 16;
  // The records of unit 13 made in a group's frequency loop are written at
  // its end, before anything else happens on the unit or the screen.
  // A stop met inside the loop leaves the records made before it on the
  // unit, as writing them one by one did, and none in the batch.
  // Branch A writes the group's second point after the pause: its records
  // wait in `later`, which a stop drops.
  static motion_file::RecordBatch batch, later;
  struct FlushAtStop {
    ~FlushAtStop() {
      later.discard();
      try {
        batch.flush(13);
      } catch (const qio::ProgramStop&) {  // the stop under way is the one reported
      }
    }
  } flush_at_stop;
  // pending: the first point's record of the usual case, not yet in the batch.
  const auto fail = [&](const motion_file::PointRecord* pending) {
    if (pending != nullptr) batch.add_point_record(*pending);
    batch.flush(13);
    read_error(edunit);
  };

  // File preamble.
  std::int32_t nlin = 0;
  if (files && ispm > 1 && !motion_file::read_lineang_header(12, nlin)) read_error(edunit);
  if (files && ispm != 0) {
    motion_file::HeadingHeader hh;
    hh.NRAO = wc.NRAO;
    hh.ISWLFG = irao == wc.ISWELL ? 1 : 0;
    hh.ISWLFG2 = irao == wc.ISWEL2 ? 1 : 0;
    if (wc.LEXP == 0) {
      hh.IRANFG = irao == h.IRAN[0] ? 1 : 0;
    } else {
      for (int ia = 1; ia <= t.NA + 1; ++ia) {
        if (h.intgfl(ia, 1) == irao) hh.IRANFG = 1;
      }
    }
    hh.TMPANG = h.RAOANG[irao - 1] / kDegPerRad;
    motion_file::write_heading_header(13, hh);
  }
  if (files && ispm == 3) {
    motion_file::HeadingHeader first;
    if (!motion_file::read_heading_header(h.IUNX, first)) read_error(edunit);
    if (t.SIMTYP == 13 && nlin > 1) {
      if (!motion_file::skip_point_records(h.IUNX, static_cast<long>(nlin - 1) * nwp)) read_error(edunit);
    }
  }

  const int narray = h.NARRAY;
  const int base_x = h.LACRAO, base_y = h.LACRAO + narray, base_z = h.LACRAO + 2 * narray;
  // Read once: nothing the call does after this point writes them.
  const int lfrflg = h.LFRFLG;
  const float vtcrp = h.VTCRP, vtcrr = h.VTCRR;
  const bool tendon_stretch = t.SIMTYP == 14;
  const float dstrech_dx = pc.DSTRECH_DX, dstrech_dy = pc.DSTRECH_DY;
  // The frequency loops index the grid and the six responses themselves
  // (INDXUP's words for frequency iw + 1, with the same layout words); each
  // loop ends by leaving the index words of its last frequency, as INDXUP
  // at every frequency did.  Nothing the loops call reads those words.
  const cf* const rsg = &h.cx(h.LCNSG);
  const cf* const rsw = &h.cx(h.LCNSWY);
  const cf* const rhv = &h.cx(h.LCNHV);
  const cf* const rrl = &h.cx(h.LCNROL);
  const cf* const rpt = &h.cx(h.LCNPIT);
  const cf* const rya = &h.cx(h.LCNYAW);
  const float* const grid_w = &h.rl(h.LCNW);
  const float* const grid_k = &h.rl(h.LCNWK);
  const auto end_of_frequency_loop = [&] {
    if (nwp >= 1) {
      h.IW = nwp;
      INDXUP();
    }
    h.IW = nwp + 1;
  };
  // The usual case takes the frequencies after the first (which reads the
  // line frames) in resolve_group_frequencies.
  const bool usual = ispm > 1 && branchA && !rotate && !report && !speed && lfrflg != 2 && lfrflg != 3 &&
                     t.LGAP == 0;
  GroupPass pass{};
  if (usual) {
    std::shared_ptr<UsualInputs> inputs;
    if (files) {
      // A copy of the responses: the held records are made from it as long
      // as the file holds them.
      inputs = std::make_shared<UsualInputs>();
      inputs->nwp = nwp > 0 ? nwp : 0;
      inputs->at.reserve(6 * static_cast<std::size_t>(inputs->nwp));
      for (const cf* r : {rsg, rsw, rhv, rrl, rpt, rya}) inputs->at.insert(inputs->at.end(), r, r + inputs->nwp);
      inputs->vtcrp = vtcrp;
      inputs->vtcrr = vtcrr;
      inputs->tendon_stretch = tendon_stretch;
      inputs->dstrech_dx = dstrech_dx;
      inputs->dstrech_dy = dstrech_dy;
    }
    pass = GroupPass{{rsg, rsw, rhv, rrl, rpt, rya}, grid_w, t.T, RRR, 0, 0, nwp, narray, vtcrp, vtcrr,
                     tendon_stretch, dstrech_dx, dstrech_dy, files ? &batch : nullptr, files ? &later : nullptr,
                     std::move(inputs), hinge_pass, h.rl_span(base_x, 4 * narray).data(),
                     h.rl_span(base_y, 4 * narray).data(),
                     h.rl_span(base_z, 4 * narray).data()};  // two points: word 3 narray (J - 1) + iw
  }
  // The usual case's first-frequency records, which go with the others'.
  motion_file::PointRecord usual_first[2] = {};
  rao_pages::PageText T(true);
  for (int g = 1; g <= nrep; ++g) {
    h.IREP = g;
    const int imin = 2 * g - 1;
    const int imax = 2 * g <= nnn ? 2 * g : nnn;
    h.NCOL = imax % 2 == 0 ? 2 : 1;
    if (report) acc_header(T, RRR, imin, imax, 0);
    h.LBASEX = h.LACRAO;
    for (h.IW = 1; h.IW <= nwp; ++h.IW) {
      if (usual && h.IW > 1) {
        pass.imin = imin;
        pass.imax = imax;
        resolve_group_frequencies(pass, h.IW - 1, s, usual_first);
        h.IW = nwp + 1;
        break;
      }
      const int iw = h.IW - 1;
      const float w = grid_w[iw], k = grid_k[iw];
      const float wenc = speed ? w - k * vcomp : w;
      s.wenctr[iw] = wenc;
      s.period[iw] = speed ? kTwoPi / wenc : t.T[iw];
      const cf surge = rsg[iw], sway = rsw[iw], heave = rhv[iw];
      const cf roll = rrl[iw], pitch = rpt[iw], yaw = rya[iw];
      for (int I = imin; I <= imax; ++I) {
        const int J = I - imin + 1;
        const float x = RRR[I - 1][0], y = RRR[I - 1][1], z = RRR[I - 1][2];
        const cf X0 = as_complex(as_lanes(surge) + (z - vtcrp) * as_lanes(pitch) - y * as_lanes(yaw));
        const cf Y0 = as_complex(as_lanes(sway) + x * as_lanes(yaw) - (z - vtcrr) * as_lanes(roll));
        const cf Z0 = as_complex(as_lanes(heave) + y * as_lanes(roll) - x * as_lanes(pitch));
        cf X = X0, Y = Y0, Z = Z0;
        if (lfrflg == 3) {
          const cf iwenc(0.0f, wenc);
          X = iwenc * X0;
          Y = iwenc * Y0;
          Z = iwenc * Z0;
        } else if (lfrflg == 2) {
          X = wenc * wenc * X0 + wc.G * pitch;
          Y = wenc * wenc * Y0 - wc.G * roll;
          Z = wenc * wenc * Z0;
        } else if (t.LGAP != 0) {
          const cf hw(0.0f, wc.G * k / (wenc * wenc));
          const float d = t.LGAP == 2 && z < t.DRAFT() ? std::exp(k * (z - t.DRAFT())) : 1.0f;
          const float ph = -k * (x * cb + y * sb);
          const cf e(std::cos(ph), std::sin(ph));
          X = X0 + cb * d * hw * e;
          Y = Y0 + sb * d * hw * e;
          Z = Z0 - d * e;
        }
        cf FX, FY, FZ;
        if (ispm == 1) {
          const cf yoke[6] = {X, Y, Z, roll, yaw, pitch};
          if (files) batch.add_yoke_record(yoke);
        } else if (ispm > 1) {
          if (h.IW == 1) {
            s.anglat[J - 1] = s.angvrt[J - 1] = 0.0f;
            if (files && !motion_file::read_lineang_record(12, s.anglat[J - 1], s.angvrt[J - 1]))
              fail(usual && nwp > 1 && J == 2 ? &usual_first[0] : nullptr);
            s.frame[J - 1] = motion_file::line_frame(s.anglat[J - 1], s.angvrt[J - 1]);
          }
          const motion_file::LineFrame& F = s.frame[J - 1];
          const cf p[3] = {X, Y, Z};
          const cf r[3] = {roll, pitch, yaw};
          motion_file::PointRecord rec = motion_file::resolve_on_line(p, r, F, tendon_stretch, dstrech_dx, dstrech_dy);
          FX = rec.CQFLD_X;
          FY = rec.CQFLD_Y;
          FZ = rec.CQFLD_Z;
          if (branchA) {
            if (usual && nwp > 1) {
              usual_first[J - 1] = rec;
            } else if (files) {
              (J == 1 ? batch : later).add_point_record(rec);
            }
          } else if (branchB) {
            if (ispm == 3) {
              const float ph = k * t.CNTSEP() * cb;
              const cf shift(std::cos(ph), std::sin(ph));
              rec.CQRX *= shift;
              rec.CQRY *= shift;
              rec.CQRZ *= shift;
              if (J == 2) {
                motion_file::PointRecord q;
                if (files && !motion_file::read_point_record(h.IUNX, q)) fail(nullptr);
                rec.CQRX = q.CQRX - rec.CQRX;
                rec.CQRY = q.CQRY + rec.CQRY;
                rec.CQRZ = q.CQRZ + rec.CQRZ;
              }
            }
            if (J == 1) {
              motion_file::PointRecord out = rec;
              if (ispm == 3) {
                out.CQRX = -out.CQRX;
                out.CQRY = -out.CQRY;
                out.CQRZ = -out.CQRZ;
              }
              if (files) batch.add_point_record(out);
            }
          }
          if (branchA || branchB) {
            X = rec.CQRX;
            Y = rec.CQRY;
            Z = rec.CQRZ;
          }
          if (rotate) {
            const cf in[3] = {X, Y, Z};
            cf out[3];
            GMPDCX(std::span<const float>(&h.ROTVES[0][0], 9), in, out, 3, 3, 1);
            X = out[0];
            Y = out[1];
            Z = out[2];
          }
        }
        // Amplitudes and phases feed the pages only; the hinge amplitudes
        // also feed the hinge pass.
        if (report) {
          const cf m[3] = {X, Y, Z};
          for (int c = 0; c < 3; ++c) {
            s.amp[iw][J - 1][c] = magnitude(m[c]);
            s.pha[iw][J - 1][c] = ITRUNC(PHASE(m[c]), OnBadReal::Saturate, "");
          }
        }
        if (ispm > 1) {
          const cf f[3] = {FX, FY, FZ};
          if (report || hinge_pass) {
            for (int c = 0; c < 3; ++c) s.hamp[iw][J - 1][c] = magnitude(f[c]) * kDegPerRad;
          }
          if (report) {
            for (int c = 0; c < 3; ++c) s.hpha[iw][J - 1][c] = ITRUNC(PHASE(f[c]), OnBadReal::Saturate, "");
          }
          if (speed) {
            for (int c = 0; c < 3; ++c) s.hinge[iw][J - 1][c] = f[c];
          }
        }
        const int in = (J - 1) * 3 * narray + iw;
        if (!speed) {
          h.rl(base_x + in) = std::norm(X);
          h.rl(base_y + in) = std::norm(Y);
          h.rl(base_z + in) = std::norm(Z);
        } else {
          s.motion[iw][J - 1][0] = X;
          s.motion[iw][J - 1][1] = Y;
          s.motion[iw][J - 1][2] = Z;
        }
      }
      if (report) report_line(T, s.period[iw], h.NCOL, s.amp[iw], s.pha[iw]);
    }
    end_of_frequency_loop();
    batch.flush(13);

    // End of the group: the pause; a negative answer shows the kept pages again.
    t.LBACK = 0;
    if (t.IUNIT == edunit && t.NEGSUM == 0) {
      for (;;) {
        PRSRET(edunit, 5, t.LBACK);
        if (t.LBACK >= 0) break;
        T.replay();
      }
    }
    if (files && branchA && h.NCOL == 2) later.flush(13);
    // Interpolates a kept complex series of position J at grid frequency h.IW.
    const auto at_grid = [&](const cf (*series)[2][3], int J, int c) {
      const float w = grid_w[h.IW - 1];
      int ier = 0, min = 0;
      BSRCH(std::span<const float>(s.wenctr, 100), w, ier, min, nwp);
      static cf col[100];
      for (int i = 0; i < nwp; ++i) col[i] = series[i][J][c];
      cf v;
      CINTRP(std::span<const float>(s.wenctr, 100), std::span<const cf>(col, 100), w, v, min);
      return v;
    };
    if (speed) {
      for (h.IW = 1; h.IW <= nwp; ++h.IW) {
        for (int J = 1; J <= h.NCOL; ++J) {
          const int in = (J - 1) * 3 * narray + h.IW - 1;
          h.rl(base_x + in) = std::norm(at_grid(s.motion, J - 1, 0));
          h.rl(base_y + in) = std::norm(at_grid(s.motion, J - 1, 1));
          h.rl(base_z + in) = std::norm(at_grid(s.motion, J - 1, 2));
        }
      }
      end_of_frequency_loop();
    }
    if (h.LSKIP == 0) STAT1();

    if (hinge_pass) {
      if (report) acc_header(T, RRR, imin, imax, 1);
      const int hb = h.LACRAO + 3 * narray;
      // Column (J, c) of the squared hinge amplitudes, one word per frequency.
      const auto hinge_column = [&](int J, int c) {
        return h.rl_span(hb + c * narray + (J - 1) * 3 * narray, narray).data();
      };
      if (!speed) {
        for (int J = 1; J <= h.NCOL; ++J) {
          for (int c = 0; c < 3; ++c) {
            float* const sq = hinge_column(J, c);
            for (int iw = 0; iw < nwp; ++iw) sq[iw] = s.hamp[iw][J - 1][c] * s.hamp[iw][J - 1][c];
          }
        }
      }
      for (h.IW = 1; h.IW <= nwp; ++h.IW) {
        const int iw = h.IW - 1;
        if (speed) {
          for (int J = 1; J <= h.NCOL; ++J) {
            for (int c = 0; c < 3; ++c) {
              hinge_column(J, c)[iw] = std::norm(at_grid(s.hinge, J - 1, c)) * (kDegPerRad * kDegPerRad);
            }
          }
        }
        if (report) report_line(T, s.period[iw], h.NCOL, s.hamp[iw], s.hpha[iw]);
      }
      end_of_frequency_loop();
      if (h.LSKIP == 0) {
        const int locsig = h.LOCSIG;
        const int lbasex = h.LBASEX;
        h.LOCSIG = h.LCNHNG;
        h.LBASEX = hb;
        STAT1();
        h.LOCSIG = locsig;
        h.LBASEX = lbasex;
      }
    }
  }
}
