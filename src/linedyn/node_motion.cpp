// Catenary node motion sensitivities.
#include "linedyn/node_motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/items.h"
#include "vexnal/magnitude.h"
#include "vexnal/slot_entries.h"

double DCSPHI(double DQP) { return 1.0 / std::sqrt(1.0 + DQP * DQP); }
double DSNPHI(double DQP) { return DQP * DCSPHI(DQP); }

void PNTSEP(double& DXSEP, double& DZSEP, double DQP, double DQPB, double DQPF, double TX, BetaTable BETA,
            double SCLWTP, float SLENP, double DSLOPE, int NBUG, int IELEM, int BOTFLG, int IOSCRN) {
  const double rtmp = SECFCN(DQP);
  const double rtmpb = SECFCN(DQPB);
  if (NBUG == 1) {
    qio::fwrite(IOSCRN, "(' IN CATCOF; RTMP,RTMPB,DQP,DQPF,DQPB,TX',/,6E13.4E2)", {rtmp, rtmpb, DQP, DQPF, DQPB, TX});
  }
  const double xb = XFCN(rtmpb, DQPB, IELEM, BETA);
  const double zb = ZFCN(rtmpb, IELEM, BETA);
  DXSEP = (XFCN(rtmp, DQP, IELEM, BETA) - xb) / SCLWTP;
  DZSEP = (ZFCN(rtmp, IELEM, BETA) - zb) / SCLWTP;
  if (NBUG == 1) {
    qio::fwrite(IOSCRN, "(' BEFORE BOTTOM CORRECTION: BOTFLG,DXSEP,DZSEP',/,I5,2E12.4E2)", {BOTFLG, DXSEP, DZSEP});
  }
  double botln = 0.0;
  if (BOTFLG != 0) {
    botln = SLENP - (DQPF - DQPB - DSLOPE) / SCLWTP;
    botln = botln * STRECH(DSLOPE, BETA, IELEM);
    DXSEP = DXSEP + botln * DCSPHI(DSLOPE);
    DZSEP = DZSEP + botln * DSNPHI(DSLOPE);
  }
  if (NBUG == 1) {
    qio::fwrite(IOSCRN, "(' IELEM,DXSEP,DZSEP,SCLWTP,BOTLN,STRECH(DSLOPE,BETA,IELEM)',/,I5,6E12.4E2)",
                {IELEM, DXSEP, DZSEP, SCLWTP, botln, STRECH(DSLOPE, BETA, IELEM)});
  }
}

namespace {

// The element's state a tension step below the mean: the horizontal tension
// H - (H2 - H) (H the mean DPHLD, H2 the raised DPHLD2), the element's
// compliance coefficients BETA (alpha_k H^k) and scaled weight SCLWT
// (w / H) taken to it; only row IELEM of `beta` is filled.
struct TensionDown {
  double h;
  double beta[25][3];
  double sclwt;
};
TensionDown tension_down(double H, double H2, BetaTable BETA, const double* SCLWT, int IELEM) {
  TensionDown d{};
  d.h = H - (H2 - H);
  const double g = d.h / H;
  double f = 1.0;
  for (int k = 0; k < 3; ++k) {
    f *= g;
    d.beta[IELEM - 1][k] = BETA[IELEM - 1][k] * f;
  }
  d.sclwt = SCLWT[IELEM - 1] * (H / d.h);
  return d;
}

}  // namespace

void CATMOT(float& DADXF, float& DADZF, float& DSDXF, float& DSDZF, double& DXDP, double& DXDT, double& DZDP,
            double& DZDT, float& DXDSI, float& DZDSI, float QP, double DQB, double DQF, int IELEM, int BOTFLG) {
  const LincomRecord& L = LINCOM;
  TPCM& c = tpcm();
  const int edunit = c.EDUNIT;
  if (c.NBUG == 1) qio::fwrite(edunit, "(1X,A)", {"IN CATMOT"});
  const int t = L.ITYP - 1;
  qio::check_index(L.ITYP, 150, "line type of the node motion");
  qio::check_index(IELEM, 25, "element of the node motion");
  const double dqp = QP;
  DXDSI = COSPHT(QP);
  DZDSI = SINPHT(QP);
  double delq = std::fabs(dqp * L.DHFRAC);
  if (delq < 0.001) delq = 0.001;
  const double wet = c.WETWT[t][IELEM - 1];
  const double tx = L.DPHLD / wet;
  if (c.NBUG == 1) qio::fwrite(edunit, "(1X,A)", {"IN CATMOT; BEFORE PNTSEP"});
  const float slen = c.SLEN[t][IELEM - 1];
  // The shift of the element's tangents, both ways.
  double x1, z1, x2, z2;
  PNTSEP(x1, z1, dqp - delq, BOTFLG != 0 ? DQB : DQB - delq, DQF - delq, tx, L.BETA, L.SCLWT[IELEM - 1], slen,
         L.DSLOPE, c.NBUG, IELEM, BOTFLG, edunit);
  PNTSEP(x2, z2, dqp + delq, BOTFLG != 0 ? DQB : DQB + delq, DQF + delq, tx, L.BETA, L.SCLWT[IELEM - 1], slen,
         L.DSLOPE, c.NBUG, IELEM, BOTFLG, edunit);
  DXDP = (x2 - x1) / (2.0 * delq);
  DZDP = (z2 - z1) / (2.0 * delq);
  // The step of the horizontal tension, both ways: up to DPHLD2 (BETAP,
  // SCLWTP), down as far (the compliances and weights scaled to it).
  const double delh = (L.DPHLD2 - L.DPHLD) / wet;
  const TensionDown down = tension_down(L.DPHLD, L.DPHLD2, L.BETA, L.SCLWT, IELEM);
  const double txp = L.DPHLD2 / wet, txm = down.h / wet;
  PNTSEP(x2, z2, DQF + (dqp - DQF) * tx / txp, BOTFLG != 0 ? DQB : DQF + (DQB - DQF) * tx / txp, DQF, txp, L.BETAP,
         L.SCLWTP[IELEM - 1], slen, L.DSLOPE, c.NBUG, IELEM, BOTFLG, edunit);
  PNTSEP(x1, z1, DQF + (dqp - DQF) * tx / txm, BOTFLG != 0 ? DQB : DQF + (DQB - DQF) * tx / txm, DQF, txm, down.beta,
         down.sclwt, slen, L.DSLOPE, c.NBUG, IELEM, BOTFLG, edunit);
  DXDT = (x2 - x1) / (2.0 * delh);
  DZDT = (z2 - z1) / (2.0 * delh);

  const CatcomRecord& C = catcom();
  const float dxdxf = static_cast<float>(DXDP * C.DZFDT - DXDT * C.DZFDP);
  const float dzdxf = static_cast<float>(DZDP * C.DZFDT - DZDT * C.DZFDP);
  const float dxdzf = static_cast<float>(DXDT * C.DXFDP - DXDP * C.DXFDT);
  const float dzdzf = static_cast<float>(DZDT * C.DXFDP - DZDP * C.DXFDT);
  DADXF = DXDSI * dzdxf - DZDSI * dxdxf;
  DADZF = DXDSI * dzdzf - DZDSI * dxdzf;
  DSDXF = DXDSI * dxdxf + DZDSI * dzdxf;
  DSDZF = DXDSI * dxdzf + DZDSI * dzdzf;

  if (c.NBUG == 1) {
    qio::fwrite(edunit,
                "(' >>IN CATMOT:',/,' DXFDP,DXFDT,DZFDP,DZFDT',/,4E12.4E2,/,' DXDXF,DZDXF,DXDZF,DZDZF',/,"
                "4E12.4E2,/,' DXDP,DXDT,DZDP,DZDT',/,4E12.4E2,/,' DXDSI,DZDSI,QP,TX ',/,4E12.4E2)",
                {C.DXFDP, C.DXFDT, C.DZFDP, C.DZFDT, dxdxf, dzdxf, dxdzf, dzdzf, DXDP, DXDT, DZDP, DZDT, DXDSI,
                 DZDSI, QP, tx});
    qio::fwrite(edunit, "(1X,A,/,(6E12.4E2))",
                {"CATMOT END; DADXF,DADZF,DXDP,DZDP,DZDT,DXDSI,DZDSI,QP,DQB,DQF", DADXF, DADZF, DXDP, DZDP, DZDT,
                 DXDSI, DZDSI, QP, DQB, DQF});
    INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
    for (int i = 0; i < 3; ++i) {
      if (c.NBUG == 1) qio::fwrite(edunit, "(1X,A)", {"TRY AGAIN, AND..."});
    }
  }
}

double DXFCN(double R, double P, int IELEM, BetaTable BETA) {
  const double* b = BETA[IELEM - 1];
  return (6.0 + 3.0 * (P + 1.0) * b[1] + 2.0 * R * (3.0 * b[0] + 2.0 * P * b[2])) / (6.0 * R);
}

namespace {

// The drag integrations of an element evaluate CATMOT at its upper end and at
// each integration point; those sensitivities depend on the element's
// geometry alone, not on the end motions.  The dynamic tension transfer
// integrates the same elements at every period and heading, and the damping
// of the slow-drift modes integrates them once per mode, so the last results
// are kept in a small table of slots, each found again by every input CATMOT
// reads, compared bit for bit (a slot whose inputs differ is evaluated afresh
// and replaces the kept one).  A slot's entry is taken from g_kept in the
// order the slots are first used (vexnal/slot_entries.h).
constexpr int kKeptPoints = kMaxElementPoints;
constexpr int kSlots = 512;
constexpr int kKeyWords = 17;

struct ElementSensitivities {
  std::uint64_t key[kKeyWords];
  bool used;
  double dxfdp, dxfdt, dzfdp, dzfdt;
  PointSensitivities pt[kKeptPoints];
};

vexnal::SlotEntries<kSlots> g_kept_slots;
ElementSensitivities g_kept[kSlots];

void element_key(std::uint64_t (&k)[kKeyWords], double DQF, double DQB, int NQP, int IELEM, int BOTFLG) {
  const LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  const int t = L.ITYP - 1;
  const int e = IELEM - 1;
  const auto d = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  const auto f = [](float v) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)); };
  k[0] = d(DQF);
  k[1] = d(DQB);
  k[2] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(NQP)) << 32 | static_cast<std::uint32_t>(IELEM);
  k[3] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(BOTFLG));
  k[4] = d(L.DHFRAC);
  k[5] = d(L.DPHLD);
  k[6] = d(L.DPHLD2);
  k[7] = d(L.DSLOPE);
  k[8] = d(L.SCLWT[e]);
  k[9] = d(L.SCLWTP[e]);
  for (int j = 0; j < 3; ++j) {
    k[10 + j] = d(L.BETA[e][j]);
    k[13 + j] = d(L.BETAP[e][j]);
  }
  k[16] = f(c.WETWT[t][e]) << 32 | f(c.SLEN[t][e]);
}

// Whether two keys hold the same bits: every word compared, without a branch
// per word (a kept key is nearly always found whole).
bool same_key(const std::uint64_t (&a)[kKeyWords], const std::uint64_t (&b)[kKeyWords]) {
  std::uint64_t differ = 0;
  for (int i = 0; i < kKeyWords; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The slot of a key in a table of `slots` (a power of two): a multiplicative
// mix of the words that tell elements apart (end tangents, point count and
// element, horizontal tension); keys that differ elsewhere only share a slot.
int slot_of(const std::uint64_t (&k)[kKeyWords], int slots) {
  const std::uint64_t h = (k[0] * 0x9E3779B97F4A7C15ull) ^ (k[1] * 0xC2B2AE3D27D4EB4Full) ^
                          (k[2] * 0x165667B19E3779F9ull) ^ (k[5] * 0x27D4EB2F165667C5ull);
  return static_cast<int>((h ^ (h >> 29)) >> 40) & (slots - 1);
}

// The out-of-plane terms of the points of an element: the secant, the
// horizontal primitive (rounded to single precision) and its tangent
// derivative.  The damping of the slow-drift modes integrates each element
// once per mode at the same points, so the last terms of each element are
// kept, found again by the bits of the end tangents, the point count and the
// element's strain coefficients (the only inputs of the terms).
constexpr int kOopKeyWords = 6;

struct OutOfPlanePoints {
  std::uint64_t key[kOopKeyWords];
  bool used;
  double r[kMaxElementPoints];
  float x[kMaxElementPoints];
  double dx[kMaxElementPoints];
};

OutOfPlanePoints g_oop[25];

const OutOfPlanePoints& out_of_plane_points(double DQF, double DQB, int NQP, int IELEM, BetaTable BETA) {
  const double* b = BETA[IELEM - 1];
  const auto d = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  const std::uint64_t key[kOopKeyWords] = {d(DQF), d(DQB), static_cast<std::uint64_t>(static_cast<std::uint32_t>(NQP)),
                                           d(b[0]), d(b[1]), d(b[2])};
  OutOfPlanePoints& k = g_oop[IELEM - 1];
  if (k.used && std::equal(key, key + kOopKeyWords, k.key)) return k;
  const float delqp = static_cast<float>((DQF - DQB) / (NQP - 1));
  float qp = static_cast<float>(DQB) - delqp;
  for (int iqp = 1; iqp <= NQP; ++iqp) {
    qp = qp + delqp;
    const double r = SECFCN(qp);
    k.r[iqp - 1] = r;
    k.x[iqp - 1] = static_cast<float>(XFCN(r, qp, IELEM, BETA));
    k.dx[iqp - 1] = DXFCN(r, qp, IELEM, BETA);
  }
  std::copy(key, key + kOopKeyWords, k.key);
  k.used = true;
  return k;
}

// CATMOT along one element: the terms its separations share at every point
// of the element (the lower ends of the first and the tension-stepped
// separation, the catenary parameters and, on a touchdown element, the
// grounded parts of those two separations) are formed once, and each point
// forms the rest with CATMOT's own operations in CATMOT's order, so that its
// results are CATMOT's to the bit.  The debug trace does not come here.
struct ElementTerms {
  int ielem, botflg;
  BetaTable beta, betap;
  double dqb, dqf, dhfrac, s, sp, slen, tx, txp, txm, delh, dslope;
  double xb0, zb0;           // lower end of the element (of the shifted separations on a touchdown element)
  double dqbp2, xb2, zb2;    // lower end of the separation a tension step up
  double dqbm2, xbm2, zbm2;  // and a step down
  TensionDown down;
  double stretch, cs, sn, bot2, botm2;  // touchdown element only
};

ElementTerms element_terms(double DQF, double DQB, int IELEM, int BOTFLG) {
  const LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  const int t = L.ITYP - 1;
  const int e = IELEM - 1;
  ElementTerms u;
  u.ielem = IELEM;
  u.botflg = BOTFLG;
  u.beta = L.BETA;
  u.betap = L.BETAP;
  u.dqb = DQB;
  u.dqf = DQF;
  u.dhfrac = L.DHFRAC;
  u.s = L.SCLWT[e];
  u.sp = L.SCLWTP[e];
  u.slen = c.SLEN[t][e];
  const double wet = c.WETWT[t][e];
  u.tx = L.DPHLD / wet;
  u.delh = (L.DPHLD2 - L.DPHLD) / wet;
  u.down = tension_down(L.DPHLD, L.DPHLD2, L.BETA, L.SCLWT, IELEM);
  u.txp = L.DPHLD2 / wet;
  u.txm = u.down.h / wet;
  u.dslope = L.DSLOPE;
  const double rb = SECFCN(DQB);
  u.xb0 = XFCN(rb, DQB, IELEM, u.beta);
  u.zb0 = ZFCN(rb, IELEM, u.beta);
  u.dqbp2 = BOTFLG != 0 ? DQB : DQF + (DQB - DQF) * u.tx / u.txp;
  const double rb2 = SECFCN(u.dqbp2);
  u.xb2 = XFCN(rb2, u.dqbp2, IELEM, u.betap);
  u.zb2 = ZFCN(rb2, IELEM, u.betap);
  u.dqbm2 = BOTFLG != 0 ? DQB : DQF + (DQB - DQF) * u.tx / u.txm;
  const double rbm = SECFCN(u.dqbm2);
  u.xbm2 = XFCN(rbm, u.dqbm2, IELEM, u.down.beta);
  u.zbm2 = ZFCN(rbm, IELEM, u.down.beta);
  u.stretch = u.cs = u.sn = u.bot2 = u.botm2 = 0.0;
  if (BOTFLG != 0) {
    u.stretch = STRECH(u.dslope, u.beta, IELEM);
    u.cs = DCSPHI(u.dslope);
    u.sn = DSNPHI(u.dslope);
    u.bot2 = (u.slen - (DQF - u.dqbp2 - u.dslope) / u.sp) * STRECH(u.dslope, u.betap, IELEM);
    u.botm2 = (u.slen - (DQF - u.dqbm2 - u.dslope) / u.down.sclwt) * STRECH(u.dslope, u.down.beta, IELEM);
  }
  return u;
}

// CATMOT at tangent QP of the element: DXDP .. DZDT, DXDSI, DZDSI.
void point_motion(const ElementTerms& u, float QP, double& DXDP, double& DXDT, double& DZDP, double& DZDT,
                  float& DXDSI, float& DZDSI) {
  const int ie = u.ielem;
  const double dqp = QP;
  DXDSI = COSPHT(QP);
  DZDSI = SINPHT(QP);
  double delq = std::fabs(dqp * u.dhfrac);
  if (delq < 0.001) delq = 0.001;
  // The separation of the point at tangent dqp + d (the element's tangents
  // shifted by d) from the element's lower end.
  const auto shifted = [&](double d, double& x, double& z) {
    const double q = dqp + d;
    const double r = SECFCN(q);
    if (u.botflg != 0) {
      x = (XFCN(r, q, ie, u.beta) - u.xb0) / u.s;
      z = (ZFCN(r, ie, u.beta) - u.zb0) / u.s;
      const double botln = (u.slen - (u.dqf + d - u.dqb - u.dslope) / u.s) * u.stretch;
      x = x + botln * u.cs;
      z = z + botln * u.sn;
    } else {
      const double qb = u.dqb + d;
      const double rb = SECFCN(qb);
      const double xb = XFCN(rb, qb, ie, u.beta);
      const double zb = ZFCN(rb, ie, u.beta);
      x = (XFCN(r, q, ie, u.beta) - xb) / u.s;
      z = (ZFCN(r, ie, u.beta) - zb) / u.s;
    }
  };
  double x1, z1, x2, z2;
  shifted(-delq, x1, z1);
  shifted(delq, x2, z2);
  DXDP = (x2 - x1) / (2.0 * delq);
  DZDP = (z2 - z1) / (2.0 * delq);
  // The separation of the same material point a tension step up and down.
  const double dqpt = u.dqf + (dqp - u.dqf) * u.tx / u.txp;
  const double r3 = SECFCN(dqpt);
  double x3 = (XFCN(r3, dqpt, ie, u.betap) - u.xb2) / u.sp;
  double z3 = (ZFCN(r3, ie, u.betap) - u.zb2) / u.sp;
  const double dqpm = u.dqf + (dqp - u.dqf) * u.tx / u.txm;
  const double r4 = SECFCN(dqpm);
  double x4 = (XFCN(r4, dqpm, ie, u.down.beta) - u.xbm2) / u.down.sclwt;
  double z4 = (ZFCN(r4, ie, u.down.beta) - u.zbm2) / u.down.sclwt;
  if (u.botflg != 0) {
    x3 = x3 + u.bot2 * u.cs;
    z3 = z3 + u.bot2 * u.sn;
    x4 = x4 + u.botm2 * u.cs;
    z4 = z4 + u.botm2 * u.sn;
  }
  DXDT = (x3 - x4) / (2.0 * u.delh);
  DZDT = (z3 - z4) / (2.0 * u.delh);
}

// CATMOT's outputs at a point from its position derivatives and the upper
// end's derivatives in CATCOM.
void point_outputs(PointSensitivities& v, const CatcomRecord& C, double DXDP, double DXDT, double DZDP, double DZDT) {
  const float dxdxf = static_cast<float>(DXDP * C.DZFDT - DXDT * C.DZFDP);
  const float dzdxf = static_cast<float>(DZDP * C.DZFDT - DZDT * C.DZFDP);
  const float dxdzf = static_cast<float>(DXDT * C.DXFDP - DXDP * C.DXFDT);
  const float dzdzf = static_cast<float>(DZDT * C.DXFDP - DZDP * C.DXFDT);
  v.dadxf = v.dxdsi * dzdxf - v.dzdsi * dxdxf;
  v.dadzf = v.dxdsi * dzdzf - v.dzdsi * dxdzf;
  v.dsdxf = v.dxdsi * dxdxf + v.dzdsi * dzdxf;
  v.dsdzf = v.dxdsi * dxdzf + v.dzdsi * dzdzf;
}

// The point sensitivities of an element's geometry, for every point count.
// The damping integrations take the same element at several point counts
// (the drag, the dynamic tension transfer and the slow-drift damping each
// choose their own), and the points of one count often fall, to the bit, on
// points of another; the upper end (tangent DQF rounded to single precision)
// is the same for all.  So each geometry keeps its upper-end derivatives and
// the points evaluated so far, found again by the element's key without the
// point count (the point count is no input of CATMOT) and each point by the
// bits of its tangent.  A point's sensitivities are CATMOT's at that tangent
// with the upper-end derivatives in CATCOM; the upper-end evaluation itself
// leaves its own derivatives in CATCOM before it forms its outputs, so its
// outputs are those of a point at the upper tangent.
// As for the elements, a slot's entry is taken in the order of first use.
constexpr int kGeometries = 64;
constexpr int kGeometryPoints = 64;  // open-addressed by the tangent's bits
constexpr int kGeometryFill = 48;    // no more points are kept beyond these

struct GeometryPoints {
  std::uint64_t key[kKeyWords];
  bool used;
  double dxfdp, dxfdt, dzfdp, dzfdt;
  int count;
  std::uint64_t filled;  // bit i: entry i holds a point
  std::uint32_t q[kGeometryPoints];
  PointSensitivities pt[kGeometryPoints];
};

vexnal::SlotEntries<kGeometries> g_geometry_slots;
GeometryPoints g_geometry[kGeometries];

int point_entry(const GeometryPoints& g, std::uint32_t q) {
  int i = static_cast<int>((q * 0x9E3779B1u) >> 26);
  while ((g.filled >> i & 1u) != 0 && g.q[i] != q) i = (i + 1) & (kGeometryPoints - 1);
  return i;
}

const PointSensitivities* kept_point(const GeometryPoints& g, float qp) {
  const int i = point_entry(g, std::bit_cast<std::uint32_t>(qp));
  return (g.filled >> i & 1u) != 0 ? &g.pt[i] : nullptr;
}

void keep_point(GeometryPoints& g, float qp, const PointSensitivities& v) {
  if (g.count >= kGeometryFill) return;
  const std::uint32_t q = std::bit_cast<std::uint32_t>(qp);
  const int i = point_entry(g, q);
  if ((g.filled >> i & 1u) != 0) return;
  g.q[i] = q;
  g.pt[i] = v;
  g.filled |= std::uint64_t{1} << i;
  ++g.count;
}

// The entry of KEY in a table of slots (SLOTS, ENTRIES), and in FOUND
// whether it holds KEY's results.  An entry that does not is KEY's from now
// on, to be filled: a slot takes its entry at its first use, and the entry
// is written before it is read.
template <class Entry, int N>
Entry& entry_of(vexnal::SlotEntries<N>& slots, Entry (&entries)[N], const std::uint64_t (&key)[kKeyWords],
                bool& found) {
  const int slot = slot_of(key, N);
  int at = slots.find(slot);
  const bool fresh = at < 0;
  if (fresh) at = slots.take(slot);
  Entry& e = entries[at];
  found = !fresh && e.used && same_key(key, e.key);
  if (!found) std::copy(key, key + kKeyWords, e.key);
  return e;
}

// The displacements of a point of CATDMP across the line (delada) and along
// it (dellon) per the end motions, and their magnitudes.  The two complex
// values are the four lanes (re, im, re, im) of one vector, and the two sums
// of squares the two lanes of another: each lane takes the operations the
// complex expressions
//   delada = (dadxf DXFLD + dadzf DZFLD) / jac + (dxdsi DZBOT - dzdsi DXBOT)
//   dellon = (dsdxf DXFLD + dsdzf DZFLD) / jac + (dxdsi DXBOT + dzdsi DZBOT)
// and magnitude() take on that part, in their order (dzdsi (-DXBOT) is
// -(dzdsi DXBOT), and x - y is x + (-y), to the bit in IEEE arithmetic), so
// the results are theirs.
class PointMotion {
 public:
  using lanes4 = float __attribute__((vector_size(16)));
  using doubles2 = double __attribute__((vector_size(16)));
  PointMotion(std::complex<float> DXFLD, std::complex<float> DZFLD, std::complex<float> DXBOT,
              std::complex<float> DZBOT, float JAC)
      : fx_{DXFLD.real(), DXFLD.imag(), DXFLD.real(), DXFLD.imag()},
        fz_{DZFLD.real(), DZFLD.imag(), DZFLD.real(), DZFLD.imag()},
        ba_{DZBOT.real(), DZBOT.imag(), DXBOT.real(), DXBOT.imag()},
        bb_{-DXBOT.real(), -DXBOT.imag(), DZBOT.real(), DZBOT.imag()},
        jac_(JAC) {}
  void magnitudes(const PointSensitivities& v, float& ada, float& lon) const {
    const lanes4 cx = {v.dadxf, v.dadxf, v.dsdxf, v.dsdxf};
    const lanes4 cz = {v.dadzf, v.dadzf, v.dsdzf, v.dsdzf};
    const lanes4 d = (cx * fx_ + cz * fz_) / jac_ + (v.dxdsi * ba_ + v.dzdsi * bb_);
    const doubles2 re = {d[0], d[2]}, im = {d[1], d[3]};
    const doubles2 sum = re * re + im * im;
    constexpr double kMax = std::numeric_limits<double>::max();
    if (!(sum[0] <= kMax) || !(sum[1] <= kMax)) {
      ada = magnitude({d[0], d[1]});
      lon = magnitude({d[2], d[3]});
      return;
    }
    ada = static_cast<float>(std::sqrt(sum[0]));
    lon = static_cast<float>(std::sqrt(sum[1]));
  }

 private:
  lanes4 fx_, fz_, ba_, bb_;
  float jac_;
};

}  // namespace

void forget_element_sensitivities() {
  g_kept_slots.clear();
  g_geometry_slots.clear();
  for (OutOfPlanePoints& e : g_oop) e.used = false;
}

namespace {

// element_sensitivities' work: the kept entry of the element, found or
// filled (the points in PTS too when filled), CATCOM's upper-end derivatives
// set; nullptr under the debug trace, which keeps nothing and leaves the
// points in PTS alone.
const ElementSensitivities* kept_sensitivities(double DQF, double DQB, int NQP, int IELEM, int BOTFLG,
                                               PointSensitivities* PTS) {
  if (NQP < 2 || NQP > kMaxElementPoints) qio::internal_error("element integration point count outside 2..19");
  const LincomRecord& L = LINCOM;
  qio::check_index(IELEM, 25, "element of the drag integration");
  CatcomRecord& C = catcom();
  if (tpcm().NBUG == 1) {
    // Under the debug trace every evaluation is CATMOT's own, which prints it.
    float a, b, cc, d, e, f;
    CATMOT(a, b, cc, d, C.DXFDP, C.DXFDT, C.DZFDP, C.DZFDT, e, f, static_cast<float>(DQF), DQB, DQF, IELEM, BOTFLG);
    const float delqp = static_cast<float>((DQF - DQB) / (NQP - 1));
    float qp = static_cast<float>(DQB) - delqp;
    for (int iqp = 1; iqp <= NQP; ++iqp) {
      qp = qp + delqp;
      PointSensitivities& v = PTS[iqp - 1];
      double dxdp, dxdt, dzdp, dzdt;
      CATMOT(v.dadxf, v.dadzf, v.dsdxf, v.dsdzf, dxdp, dxdt, dzdp, dzdt, v.dxdsi, v.dzdsi, qp, DQB, DQF, IELEM,
             BOTFLG);
    }
    return nullptr;
  }
  // Kept ones when the element is unchanged.
  qio::check_index(L.ITYP, 150, "line type of the node motion");
  std::uint64_t key[kKeyWords];
  element_key(key, DQF, DQB, NQP, IELEM, BOTFLG);
  bool found = false;
  ElementSensitivities& kept = entry_of(g_kept_slots, g_kept, key, found);
  if (found) {
    C.DXFDP = kept.dxfdp;
    C.DXFDT = kept.dxfdt;
    C.DZFDP = kept.dzfdp;
    C.DZFDT = kept.dzfdt;
    return &kept;
  }
  kept.used = false;  // until it is filled
  // Kept points of the same geometry at any point count.
  key[2] = static_cast<std::uint32_t>(IELEM);
  GeometryPoints& g = entry_of(g_geometry_slots, g_geometry, key, found);
  // The element's shared terms, formed at its first fresh point.
  ElementTerms u;
  bool formed = false;
  const auto terms = [&]() -> const ElementTerms& {
    if (!formed) u = element_terms(DQF, DQB, IELEM, BOTFLG);
    formed = true;
    return u;
  };
  if (found) {
    C.DXFDP = g.dxfdp;
    C.DXFDT = g.dxfdt;
    C.DZFDP = g.dzfdp;
    C.DZFDT = g.dzfdt;
  } else {
    g.count = 0;
    g.filled = 0;
    PointSensitivities top;
    const float qf = static_cast<float>(DQF);
    point_motion(terms(), qf, C.DXFDP, C.DXFDT, C.DZFDP, C.DZFDT, top.dxdsi, top.dzdsi);
    point_outputs(top, C, C.DXFDP, C.DXFDT, C.DZFDP, C.DZFDT);
    g.dxfdp = C.DXFDP;
    g.dxfdt = C.DXFDT;
    g.dzfdp = C.DZFDP;
    g.dzfdt = C.DZFDT;
    keep_point(g, qf, top);
    g.used = true;
  }
  const float delqp = static_cast<float>((DQF - DQB) / (NQP - 1));
  float qp = static_cast<float>(DQB) - delqp;
  for (int iqp = 1; iqp <= NQP; ++iqp) {
    qp = qp + delqp;
    PointSensitivities& v = PTS[iqp - 1];
    if (const PointSensitivities* k = kept_point(g, qp)) {
      v = *k;
      continue;
    }
    double dxdp, dxdt, dzdp, dzdt;
    point_motion(terms(), qp, dxdp, dxdt, dzdp, dzdt, v.dxdsi, v.dzdsi);
    point_outputs(v, C, dxdp, dxdt, dzdp, dzdt);
    keep_point(g, qp, v);
  }
  kept.dxfdp = C.DXFDP;
  kept.dxfdt = C.DXFDT;
  kept.dzfdp = C.DZFDP;
  kept.dzfdt = C.DZFDT;
  std::copy(PTS, PTS + NQP, kept.pt);
  kept.used = true;
  return &kept;
}

}  // namespace

void element_sensitivities(double DQF, double DQB, int NQP, int IELEM, int BOTFLG, PointSensitivities* PTS) {
  const ElementSensitivities* kept = kept_sensitivities(DQF, DQB, NQP, IELEM, BOTFLG, PTS);
  if (kept != nullptr) std::copy(kept->pt, kept->pt + NQP, PTS);
}

void CATDMP(double TX, double DQF, double DQB, float& DISSIP, float& DISOOP, float& KEELMT, float& KEELML,
            float& KEOOP, float XBASE, float /*ZBASE*/, int NQP, std::complex<float> DXFLD, std::complex<float> DZFLD,
            std::complex<float> DXBOT, std::complex<float> DZBOT, float& ADAMAX, float& ADATOP, float& LONTOP,
            int /*NBUG*/, int IELEM, std::complex<float>& CTXACC, std::complex<float>& CTZACC, int BOTFLG,
            bool DO_OOP) {
  DISSIP = DISOOP = KEELMT = KEELML = KEOOP = ADAMAX = ADATOP = LONTOP = 0.0f;
  CTXACC = CTZACC = {0.0f, 0.0f};
  if (NQP < 3 || NQP % 2 == 0) qio::internal_error("element drag integration with an even or too small point count");
  const LincomRecord& L = LINCOM;
  qio::check_index(IELEM, 25, "element of the drag integration");
  if (L.BOTELM != 0 && IELEM >= L.BOTELM && DQF <= L.DSLOPE) return;
  // A weightless element has no catenary parameter: it contributes nothing.
  if (!std::isfinite(TX)) return;
  const float delqp = static_cast<float>((DQF - DQB) / (NQP - 1));
  CatcomRecord& C = catcom();
  // The element's points as kept (or, under the debug trace, as evaluated).
  PointSensitivities traced[kMaxElementPoints];
  const ElementSensitivities* kept = kept_sensitivities(DQF, DQB, NQP, IELEM, BOTFLG, traced);
  const PointSensitivities* pts = kept != nullptr ? kept->pt : traced;
  C.JACOBY = C.DXFDP * C.DZFDT - C.DXFDT * C.DZFDP;
  if (C.JACOBY == 0.0) C.JACOBY = 1.0e-20;
  const float jac = static_cast<float>(C.JACOBY);
  const float factor = static_cast<float>(TX * 4.0 * delqp / 9.0);
  const OutOfPlanePoints* oop = DO_OOP ? &out_of_plane_points(DQF, DQB, NQP, IELEM, L.BETA) : nullptr;
  const PointMotion motion(DXFLD, DZFLD, DXBOT, DZBOT, jac);
  // Simpson's sums over the points; the out-of-plane one only where it is
  // asked for (else it stays 0), the loop formed for either case.
  const auto integrate = [&](auto out_of_plane) {
    float xstart = 0.0f;
    for (int iqp = 1; iqp <= NQP; ++iqp) {
      float tmpada, tmplon;
      motion.magnitudes(pts[iqp - 1], tmpada, tmplon);
      if (!(ADAMAX >= tmpada)) ADAMAX = tmpada;
      if (iqp == NQP) {
        ADATOP = tmpada;
        LONTOP = tmplon;
      }
      const float tmpenp = tmpada * tmpada;
      const float tmpenl = tmplon * tmplon;
      const float tmpdis = tmpenp * tmpada;
      const float w = iqp == 1 || iqp == NQP ? 1.0f : iqp % 2 == 0 ? 4.0f : 2.0f;
      DISSIP = DISSIP + w * tmpdis;
      KEELMT = KEELMT + w * tmpenp;
      KEELML = KEELML + w * tmpenl;
      if constexpr (decltype(out_of_plane)::value) {
        const double r = oop->r[iqp - 1];
        float xval = 0.0f;
        if (iqp == 1) {
          xstart = oop->x[0];
        } else {
          xval = xstart - oop->x[iqp - 1];
        }
        const float xloc = XBASE - static_cast<float>(TX) * xval;
        const float tmpenoop = static_cast<float>(r * (TX * oop->dx[iqp - 1])) * xloc * xloc;
        KEOOP = KEOOP + w * tmpenoop;
      }
    }
  };
  if (oop != nullptr) {
    integrate(std::true_type{});
  } else {
    integrate(std::false_type{});
  }
  DISSIP = DISSIP * factor;
  KEELMT = static_cast<float>(KEELMT * TX * delqp / 3.0);
  KEELML = static_cast<float>(KEELML * TX * delqp / 3.0);
  KEOOP = KEOOP * delqp / 3.0f;
}
