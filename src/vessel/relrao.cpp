// Relative motions and the wave-frequency statistics of one wave system.
#include "vessel/relrao.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "session/case_record.h"
#include "hulls/semi/simcom.h"
#include "sysutl/bigendian.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/quadrature.h"
#include "vexnal/vecpac.h"

namespace vessel_relrao {
namespace {
SpectrumStatistics g_stats = nullptr;
}  // namespace

SpectrumStatistics bind_spectrum_statistics(SpectrumStatistics fn) {
  SpectrumStatistics old = g_stats;
  g_stats = fn;
  return old;
}

}  // namespace vessel_relrao

namespace {

using cf = std::complex<float>;

// The local response spectra of one call with the statistics (fixed room,
// filled anew for the periods of the grid before they are read).
struct LocalSpectra {
  float MOORCTR_Z_MOT[100], BOW_Z_MOT[100];
  float VXCNTR[100], VYCNTR[100], VZCNTR[100], GXCNTR[100], GYCNTR[100];
  float ROLLSPC[100], PTCHSPC[100], YAWSPEC[100];
  float ACPTX1[100], ACPTY1[100], ACPTZ1[100], ACPTX2[100], ACPTY2[100], ACPTZ2[100];
  float GWREL1[100], GWREL2[100], GWRELMOON[100];
  float GWREL1_X[100], GWREL2_X[100], GWRELMOON_X[100];
};
LocalSpectra g_spec;

// E(x, y) = exp(-i k (x cos b + y sin b)).
inline cf wave_at(float k, float x, float y, float cb, float sb) {
  const float ph = -k * (x * cb + y * sb);
  return {std::cos(ph), std::sin(ph)};
}

inline void rss(float& m, float q) { m = std::sqrt(m * m + q * q); }

constexpr float RINTPNT = 5.0f;  // strips of the strip form

// The form of the drift tables: strips along a ship-shaped hull, the
// waterline columns of a multi-column hull, or the relative motion at the
// origin.
enum class Form { kStrip, kColumn, kOrigin };
Form drift_form(const TPCM& t) {
  bool multicol = false;
  if (t.SEMI_LIKE() != 0) multicol = ONEON(t.LWVCOF(), 7, t.EDUNIT) || ONEON(t.LWVCOF(), 1, t.EDUNIT);
  return t.VESTYP() == 1 ? Form::kStrip : (multicol ? Form::kColumn : Form::kOrigin);
}

// The seven relative tables of wave system COL (HOR_WAV_RAO, ANG_WAV_RAO,
// RLRAO2, RLRAOH2, FDRGLAT, MDRGLAT, HRAO) for every period of the grid.
void relative_tables(int col, Form form) {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  PascomRecord& pc = pascom();
  const SimcomRecord& sim = simcom();

  const float beta = h.RAOANG[wc.IRAO - 1] / kDegPerRad;
  const float cb = std::cos(beta), sb = std::sin(beta);
  const float L = t.LWL(), B = t.BWL(), d = t.DRAFT();
  const float DELTAX = L / RINTPNT;
  const float YLOC0 = std::signbit(sb) ? 0.5f * B : -0.5f * B;
  const float xb = 0.5f * L;
  const float zp = h.VTCRP, zr = h.VTCRR, g = wc.G;

  const int nwp = t.NWP;
  for (h.IW = 1; h.IW <= nwp; ++h.IW) {
    INDXUP();
    const int i = h.IW - 1;
    const HimemRecord& in = h;  // the grid and the responses are read only: no page marks
    const float w = in.rl(h.LW), k = in.rl(h.LWK);
    const cf a1 = in.cx(h.LSG), a2 = in.cx(h.LSW), a3 = in.cx(h.LHV);
    const cf a4 = in.cx(h.LRL), a5 = in.cx(h.LPT), a6 = in.cx(h.LYA);
    const cf H(0.0f, k * g / (w * w));

    pc.HOR_WAV_RAO[col][i] = a1 * cb + a2 * sb;
    pc.ANG_WAV_RAO[col][i] = a5 * cb - a4 * sb;

    const float W2 = wc.W2[i];
    switch (form) {
      case Form::kStrip: {
        // Relative motion at the bow.
        const cf CQXP = a1 + (d - zp) * a5;
        const cf CQZP = a3 - xb * a5;
        const cf EB = wave_at(k, xb, 0.0f, cb, sb);
        const cf rxb = H * EB * cb + CQXP;
        const cf rzb = CQZP - EB;
        pc.RLRAO2[col][i] = W2 * std::abs(rxb * rxb * rzb);
        pc.RLRAOH2[col][i] = 0.0f;
        cf fcum(0.0f, 0.0f), mcum(0.0f, 0.0f);
        for (int I = 1; I <= 5; ++I) {
          const float x = -0.5f * (L + DELTAX) + static_cast<float>(I) * DELTAX;
          float f = 0.0f;
          SMPFAC(I, 5, f);
          const cf ymot = a2 + x * a6 - (d - zr) * a4;
          const cf zmot = a3 + YLOC0 * a4 - x * a5;
          const cf E = wave_at(k, x, YLOC0, cb, sb);
          const cf ry = H * E * sb + ymot;
          const cf rz = zmot - E;
          const cf term = f * ry * ry * rz;
          fcum += term;
          mcum += x * term;
        }
        pc.FDRGLAT[col][i] = W2 * std::abs(fcum) / (3.0f * RINTPNT);
        pc.MDRGLAT[col][i] = W2 * std::abs(mcum) / (3.0f * RINTPNT * L);
        // The horizontal motion at the waterline, as the other forms give it.
        const cf x0 = a1 + (d - zp) * a5, y0 = a2 - (d - zr) * a4;
        pc.HRAO[col][i] = std::sqrt(ABS2(x0) + ABS2(y0));
        break;
      }
      case Form::kColumn: {
        const cf x0 = a1 + (d - zp) * a5, y0 = a2 - (d - zr) * a4;
        float avgwll = 0.0f, sumh = 0.0f, sumt = 0.0f;
        for (int c = 0; c < t.NCYL; ++c) {
          if (sim.LPIERCE[c] == 0) continue;
          const float xl = t.RCYLB[c][0] + sim.CYLLEN[c] * sim.DIRVEC[c][0];
          const float yl = t.RCYLB[c][1] + sim.CYLLEN[c] * sim.DIRVEC[c][1];
          const float effdia = 2.0f * std::sqrt(t.XAREA[c] / kPi);
          const cf E = wave_at(k, xl, yl, cb, sb);
          const cf rx = H * E * cb + x0, ry = H * E * sb + y0;
          const float h2 = ABS2(rx) + ABS2(ry);
          const float t2 = W2 * h2 * std::abs(E);
          sumh += h2 * effdia;
          sumt += t2 * effdia;
          avgwll += effdia;
        }
        if (!(avgwll > 0.0f)) avgwll = 1.0f;
        const float h2 = sumh / avgwll, t2 = sumt / avgwll;
        pc.HRAO[col][i] = std::sqrt(ABS2(x0) + ABS2(y0));
        pc.RLRAO2[col][i] = t2 * std::fabs(cb);
        pc.FDRGLAT[col][i] = t2 * std::fabs(sb);
        pc.MDRGLAT[col][i] = 0.0f;
        pc.RLRAOH2[col][i] = h2;
        break;
      }
      case Form::kOrigin: {
        const cf x0 = a1 + (d - zp) * a5, y0 = a2 - (d - zr) * a4;
        const cf rx = H * cb + x0, ry = H * sb + y0, rz = a3 - 1.0f;
        const float h2 = ABS2(rx) + ABS2(ry);
        const float t2 = W2 * h2 * std::abs(rz);
        pc.RLRAO2[col][i] = t2 * std::fabs(cb);
        pc.FDRGLAT[col][i] = t2 * std::fabs(sb);
        pc.MDRGLAT[col][i] = 0.0f;
        pc.RLRAOH2[col][i] = h2;
        pc.HRAO[col][i] = std::sqrt(ABS2(x0) + ABS2(y0));
        break;
      }
    }
  }
}

// The response spectra of wave system IWAVID for every period of the grid
// (g_spec), which the statistics read.
void response_spectra(float VESANG, int IWAVID) {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();

  const float beta = h.RAOANG[wc.IRAO - 1] / kDegPerRad;
  const float cb = std::cos(beta), sb = std::sin(beta);
  const float cg = std::cos(VESANG), sg = std::sin(VESANG);
  const float L = t.LWL(), d = t.DRAFT(), zg = t.VKG(), depth = t.DEPTH;
  const float xb = 0.5f * L;
  const bool mooring_centre = t.SIMTYP == 13 || t.SIMTYP == 15;
  const float xt = mooring_centre ? t.XSALM() : 0.0f;
  const float zp = h.VTCRP, zr = h.VTCRR, g = wc.G;
  const float* psdq = IWAVID == 1 ? wc.WPSD : (IWAVID == 2 ? wc.SWLPSD : wc.SWLPSD2);
  LocalSpectra& s = g_spec;

  const int nwp = t.NWP;
  for (h.IW = 1; h.IW <= nwp; ++h.IW) {
    INDXUP();
    const int i = h.IW - 1;
    const HimemRecord& in = h;  // the grid and the responses are read only: no page marks
    const float w = in.rl(h.LW);
    const cf a1 = in.cx(h.LSG), a2 = in.cx(h.LSW), a3 = in.cx(h.LHV);
    const cf a4 = in.cx(h.LRL), a5 = in.cx(h.LPT), a6 = in.cx(h.LYA);
    const float k = in.rl(h.LWK);

    // Point amplitudes.
    const cf CQXP = a1 + (d - zp) * a5;
    const cf CQZP = a3 - xb * a5;
    const cf CQX = CQXP;
    const cf CQY = a2 + xt * a6 - (d - zr) * a4;
    const cf CQZ = a3 - xt * a5;
    cf CQXREF, CQYREF, CQZREF;
    if (mooring_centre) {
      CQXREF = CQX;
      CQYREF = CQY;
      CQZREF = CQZ;
    } else {
      CQXREF = a1 + (zg - zp) * a5;
      CQYREF = a2 - (zg - zr) * a4;
      CQZREF = a3;
    }
    const float w2 = w * w;
    const cf CQXA1 = w2 * (a1 - zp * a5) + g * a5;
    const cf CQYA1 = w2 * (a2 + xt * a6 + zr * a4) - g * a4;
    const cf CQZA1 = w2 * (a3 - xt * a5);
    const cf CQXA2 = CQXA1 + 100.0f * w2 * a5;
    const cf CQYA2 = CQYA1 - 100.0f * w2 * a4;
    const cf CQZA2 = CQZA1;
    const float q = psdq[i];

    s.MOORCTR_Z_MOT[i] = q * ABS2(CQZ);
    s.BOW_Z_MOT[i] = q * ABS2(CQZP);
    s.VXCNTR[i] = q * ABS2(CQXREF);
    s.VYCNTR[i] = q * ABS2(CQYREF);
    s.VZCNTR[i] = q * ABS2(CQZREF);
    s.GXCNTR[i] = q * ABS2(CQXREF * cg - CQYREF * sg);
    s.GYCNTR[i] = q * ABS2(CQXREF * sg + CQYREF * cg);
    s.PTCHSPC[i] = q * ABS2(a5);
    s.ROLLSPC[i] = q * ABS2(a4);
    s.YAWSPEC[i] = q * ABS2(a6);
    s.ACPTX1[i] = q * ABS2(CQXA1);
    s.ACPTY1[i] = q * ABS2(CQYA1);
    s.ACPTZ1[i] = q * ABS2(CQZA1);
    s.ACPTX2[i] = q * ABS2(CQXA2);
    s.ACPTY2[i] = q * ABS2(CQYA2);
    s.ACPTZ2[i] = q * ABS2(CQZA2);

    // Relative motion at the bow.
    const cf EB = wave_at(k, xb, 0.0f, cb, sb);
    const cf rzb = CQZP - EB;
    s.GWREL1[i] = q * ABS2(rzb);
    s.GWREL1_X[i] = q * (CQZP * std::conj(EB)).real();

    // Reference point and moonpool.
    const float kp = wc.WVK[i];
    const float DF1 = kp * depth > 10.0f ? std::exp(-kp * d) : std::cosh(kp * depth - kp * d) / std::cosh(kp * depth);
    const cf EM = mooring_centre ? wave_at(k, xt, 0.0f, cb, sb) : cf(1.0f, 0.0f);
    s.GWRELMOON[i] = q * ABS2(CQZREF - DF1 * EM);
    s.GWREL2[i] = q * ABS2(CQZREF - EM);
    s.GWREL2_X[i] = q * (CQZREF * std::conj(EM)).real();
    s.GWRELMOON_X[i] = DF1 * s.GWREL2_X[i];
  }
}

// ---------------------------------------------------------------------------
// The kept relative tables.  The analysis refreshes the RAOs of the same
// headings again and again (most of them restored from the kept rebuilds),
// and each refresh makes the relative tables of every wave system from the
// same responses.  The tables are kept under a key of every word
// relative_tables() reads, in the order it reads them: the form, the period
// count, the heading of the table, the draft, the rotation centres and g,
// the waterline length and beam for the strip form, the waterline members
// for the column form, then per period the frequency, the wave number, the
// six responses and W2.  The wave system is not read (only where the tables
// go), so the sea and a swell at one heading share the kept tables.  Tables
// whose key equals a kept key are those tables, bit for bit.
constexpr int kKeptTables = 32;
constexpr int kTableReals = 9;  // per period: five real tables, two complex ones
constexpr std::size_t kMaxKeyWords = 10 + 1 + 7 * kMaxMembers + 14 * kNarray;

struct KeptTable {
  std::vector<std::uint32_t> key;
  std::vector<float> tables;  // per period: RLRAO2, RLRAOH2, FDRGLAT, MDRGLAT, HRAO, HOR_WAV_RAO, ANG_WAV_RAO
};

struct KeptTables {
  std::array<KeptTable, kKeptTables> kept;
  int used = 0, next = 0, last = 0;
  std::array<std::uint32_t, kMaxKeyWords> key{};  // the key of the tables being made
  std::size_t nkey = 0;
  int restored = 0;
};

KeptTables& kept_tables() {
  static KeptTables k;
  return k;
}

inline std::uint32_t word(float v) { return qio::float_bits(v); }
inline std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Builds the key of the tables of the records as they stand into
// kept_tables().key, leaving the work array's period words as the tables
// leave them; false when the tables read words a key does not hold (counts
// outside the records' arrays).
bool tables_key(Form form) {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const SimcomRecord& sim = simcom();
  const int nwp = t.NWP;
  if (nwp < 0 || nwp > kNarray || wc.IRAO < 1 || wc.IRAO > kRaoCapacity || t.NCYL < 0 || t.NCYL > kMaxMembers)
    return false;
  KeptTables& kt = kept_tables();
  std::uint32_t* k = kt.key.data();
  for (std::uint32_t v : {static_cast<std::uint32_t>(form), word(nwp), word(h.RAOANG[wc.IRAO - 1]), word(t.DRAFT()),
                          word(h.VTCRP), word(h.VTCRR), word(wc.G)})
    *k++ = v;
  if (form == Form::kStrip) {
    *k++ = word(t.LWL());
    *k++ = word(t.BWL());
  } else if (form == Form::kColumn) {
    *k++ = word(t.NCYL);
    for (int c = 0; c < t.NCYL; ++c) {
      *k++ = word(sim.LPIERCE[c]);
      if (sim.LPIERCE[c] == 0) continue;
      for (float v : {t.RCYLB[c][0], t.RCYLB[c][1], sim.CYLLEN[c], sim.DIRVEC[c][0], sim.DIRVEC[c][1], t.XAREA[c]})
        *k++ = word(v);
    }
  }
  for (h.IW = 1; h.IW <= nwp; ++h.IW) {
    INDXUP();
    const HimemRecord& in = h;
    *k++ = word(in.rl(h.LW));
    *k++ = word(in.rl(h.LWK));
    for (int l : {h.LSG, h.LSW, h.LHV, h.LRL, h.LPT, h.LYA}) {
      *k++ = word(in.cx(l).real());
      *k++ = word(in.cx(l).imag());
    }
    *k++ = word(wc.W2[h.IW - 1]);
  }
  kt.nkey = static_cast<std::size_t>(k - kt.key.data());
  return true;
}

// The seven tables of wave system COL at period I, in the order of
// KeptTable::tables.
struct TableRow {
  float* real[5];
  cf* complex[2];
};
TableRow table_row(PascomRecord& pc, int col, int i) {
  return {{&pc.RLRAO2[col][i], &pc.RLRAOH2[col][i], &pc.FDRGLAT[col][i], &pc.MDRGLAT[col][i], &pc.HRAO[col][i]},
          {&pc.HOR_WAV_RAO[col][i], &pc.ANG_WAV_RAO[col][i]}};
}

// Puts the kept tables whose key is the key just built in wave system COL;
// false when none is kept.
bool restore_tables(int col, int nwp) {
  KeptTables& kt = kept_tables();
  for (int j = 0; j < kt.used; ++j) {
    const int at = (kt.last + j) % kt.used;
    const KeptTable& e = kt.kept[static_cast<std::size_t>(at)];
    if (e.key.size() != kt.nkey || std::memcmp(e.key.data(), kt.key.data(), kt.nkey * sizeof(std::uint32_t)) != 0)
      continue;
    PascomRecord& pc = pascom();
    const float* v = e.tables.data();
    for (int i = 0; i < nwp; ++i) {
      const TableRow r = table_row(pc, col, i);
      for (float* p : r.real) *p = *v++;
      for (cf* p : r.complex) {
        *p = {v[0], v[1]};
        v += 2;
      }
    }
    kt.last = at;
    ++kt.restored;
    return true;
  }
  return false;
}

// Keeps the tables of wave system COL just made under the key built before.
void keep_tables(int col, int nwp) {
  KeptTables& kt = kept_tables();
  const int at = kt.next;
  kt.next = (kt.next + 1) % kKeptTables;
  if (kt.used < kKeptTables) ++kt.used;
  KeptTable& e = kt.kept[static_cast<std::size_t>(at)];
  e.key.assign(kt.key.begin(), kt.key.begin() + static_cast<std::ptrdiff_t>(kt.nkey));
  e.tables.resize(static_cast<std::size_t>(nwp) * kTableReals);
  PascomRecord& pc = pascom();
  float* v = e.tables.data();
  for (int i = 0; i < nwp; ++i) {
    const TableRow r = table_row(pc, col, i);
    for (const float* p : r.real) *v++ = *p;
    for (const cf* p : r.complex) {
      *v++ = p->real();
      *v++ = p->imag();
    }
  }
  kt.last = at;
}

}  // namespace

namespace vessel_relrao {
void forget_kept_tables() {
  KeptTables& kt = kept_tables();
  for (KeptTable& e : kt.kept) e = KeptTable{};
  kt.used = kt.next = kt.last = kt.restored = 0;
}
int kept_tables_restored() { return kept_tables().restored; }
}  // namespace vessel_relrao

void RELRAO(float VESANG, bool DOSPEC, int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  PascomRecord& pc = pascom();

  if (IWAVID < 1 || IWAVID > 3) {
    qio::lwrite(6, {" +=> Invalid IWAVID in RELRAO"});
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, 5, lback); });
  }
  const int col = IWAVID - 1;
  const Form form = drift_form(t);
  const bool keyed = tables_key(form);
  if (!keyed || !restore_tables(col, t.NWP)) {
    relative_tables(col, form);
    if (keyed) keep_tables(col, t.NWP);
  }
  if (!DOSPEC) return;

  response_spectra(VESANG, IWAVID);
  const LocalSpectra& s = g_spec;
  const vessel_relrao::SpectrumStatistics stats = vessel_relrao::bind_spectrum_statistics(nullptr);
  vessel_relrao::bind_spectrum_statistics(stats);
  if (stats == nullptr) qio::internal_error("RELRAO: no spectrum statistics bound");
  const std::span<const float> W(wc.W, 100);
  const auto sp = [](const float* a) { return std::span<const float>(a, 100); };
  float rms = 0, rmsdot = 0, bw = 0, tp = 0;
  stats(sp(wc.WPSD), W, rms, rmsdot, pc.WVBANDW, tp);
  stats(sp(wc.SWLPSD), W, rms, rmsdot, pc.SWLBANDW, tp);
  stats(sp(wc.SWLPSD2), W, rms, rmsdot, pc.SWLBANDW2, tp);

  const bool shape = (IWAVID == 1 && t.LRANDM != 0) || (IWAVID == 2 && t.LRANDM == 0);
  struct Row {
    const float* psd;
    float* rms;
    float* rate;
    float* bw;
    float* tp;
  };
  const Row rows[] = {
      {s.VXCNTR, &pc.WSGRMS, &pc.WSGRMSDOT, &pc.VXBANDW, &pc.VXTPEAK},
      {s.VYCNTR, &pc.WSWRMS, &pc.WSWRMSDOT, &pc.VYBANDW, &pc.VYTPEAK},
      {s.VZCNTR, &pc.WHVRMS, &pc.WHVRMSDOT, &pc.VZBANDW, &pc.VZTPEAK},
      {s.GXCNTR, &pc.WXGRMS, &pc.WXGRMSDOT, &pc.GXBANDW, &pc.GXTPEAK},
      {s.GYCNTR, &pc.WYGRMS, &pc.WYGRMSDOT, &pc.GYBANDW, &pc.GYTPEAK},
      {s.GWREL1, &pc.GWSIG1, &pc.GWSIG1DOT, &pc.GW1BANDW, &pc.GW1TPEAK},
      {s.GWREL2, &pc.GWSIG2, &pc.GWSIG2DOT, &pc.GW2BANDW, &pc.GW2TPEAK},
      {s.ROLLSPC, &pc.WRLRMS, &pc.WRLRMSDOT, &pc.ROLBANDW, &pc.ROLTPEAK},
      {s.PTCHSPC, &pc.WPTRMS, &pc.WPTRMSDOT, &pc.PTCHBANDW, &pc.PTCHTPEAK},
      {s.YAWSPEC, &pc.WYWRMS, &pc.WYWRMSDOT, &pc.YAWBANDW, &pc.YAWTPEAK},
      {s.GWRELMOON, &pc.WMOONRMS, &pc.WMOONRMSDOT, &pc.VMOONBANDW, &pc.VMOONTPEAK},
      {s.ACPTX1, &pc.ACXRMS1, &pc.ACXDOT1, &pc.ACX1BDW, &pc.ACX1TPK},
      {s.ACPTY1, &pc.ACYRMS1, &pc.ACYDOT1, &pc.ACY1BDW, &pc.ACY1TPK},
      {s.ACPTZ1, &pc.ACZRMS1, &pc.ACZDOT1, &pc.ACZ1BDW, &pc.ACZ1TPK},
      {s.ACPTX2, &pc.ACXRMS2, &pc.ACXDOT2, &pc.ACX2BDW, &pc.ACX2TPK},
      {s.ACPTY2, &pc.ACYRMS2, &pc.ACYDOT2, &pc.ACY2BDW, &pc.ACY2TPK},
      {s.ACPTZ2, &pc.ACZRMS2, &pc.ACZDOT2, &pc.ACZ2BDW, &pc.ACZ2TPK},
  };
  // The spectrum statistics in the order the computation runs them: the
  // eleven motion spectra, then the five variances, then the accelerations.
  const auto one = [&](const Row& r) {
    stats(sp(r.psd), W, rms, rmsdot, bw, tp);
    rss(*r.rms, rms);
    rss(*r.rate, rmsdot);
    if (shape) {
      *r.bw = bw;
      *r.tp = tp;
    }
  };
  for (int r = 0; r < 11; ++r) one(rows[r]);
  struct VarRow {
    const float* psd;
    float* var;
  };
  const VarRow vars[] = {{s.GWRELMOON_X, &pc.WMOON_X},
                         {s.GWREL1_X, &pc.GWSIG1_X},
                         {s.GWREL2_X, &pc.GWSIG2_X},
                         {s.BOW_Z_MOT, &pc.BOW_Z_VAR},
                         {s.MOORCTR_Z_MOT, &pc.MOORCTR_Z_VAR}};
  for (const VarRow& v : vars) {
    float var = 0, vardot = 0;
    SMPINT(sp(v.psd), var, vardot);
    *v.var += var;
  }
  for (int r = 11; r < 17; ++r) one(rows[r]);
}
