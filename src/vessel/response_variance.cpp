#include "vessel/response_variance.h"

#include <cmath>
#include <complex>
#include <utility>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/simpson.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

namespace {
int grid_count(std::span<const float> a, const char* who) {
  const int nwp = tpcm().NWP;
  if (nwp < 1 || nwp > 100 || static_cast<long>(a.size()) < nwp)
    qio::internal_error(std::string(who) + ": array shorter than the period grid");
  return nwp;
}

// The Simpson moments of the NWP ordinates PSD into the pair at LSIG.
void moments_into(const float* psd, int nwp, int lsig) {
  HimemRecord& h = himem();
  float m0 = 0.0f, m2 = 0.0f;
  vessel_detail::simpson_moments(psd, &std::as_const(h).rl(h.LCNW2), nwp, wavcom().DT, m0, m2);
  h.rl(lsig) = m0;
  h.rl(lsig + 1) = m2;
}
}  // namespace

void SMPIN2(std::span<const float> PSDEN, int LSIG) { moments_into(PSDEN.data(), grid_count(PSDEN, "SMPIN2"), LSIG); }

void STATCP(std::span<const float> RAOSQ, int LWPSD, int LSIG) {
  const int nwp = grid_count(RAOSQ, "STATCP");
  HimemRecord& h = himem();
  const float* r = RAOSQ.data();
  const float* s = &std::as_const(h).rl(LWPSD);
  float* psd = h.PSD;
  // Four products at a time (the compiler pairs them into one vector
  // multiplication, each lane the same single multiplication).
  int i = 0;
  for (; i + 4 <= nwp; i += 4) {
    const float p0 = r[i] * s[i], p1 = r[i + 1] * s[i + 1], p2 = r[i + 2] * s[i + 2], p3 = r[i + 3] * s[i + 3];
    psd[i] = p0;
    psd[i + 1] = p1;
    psd[i + 2] = p2;
    psd[i + 3] = p3;
  }
  for (; i < nwp; ++i) psd[i] = r[i] * s[i];
  h.IW = nwp + 1;
  moments_into(psd, nwp, LSIG);  // SMPIN2 of the products, whose grid count is checked above
}

void STATCM(int LCNRAO, int LWPSD, int LSIG) {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const int nwp = t.NWP;
  if (nwp < 1 || nwp > 100) qio::internal_error("STATCM: period grid out of range");

  const bool speed = t.VFWD() != 0.0f;
  float vcomp = 0.0f;
  if (speed) {
    if (wc.IRAO < 1 || wc.IRAO > kRaoCapacity) qio::internal_error("STATCM: no RAO heading in process");
    vcomp = t.VFWD() * std::cos((h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / kDegPerRad);
  }
  const float ar = h.VTCRR - t.VKG();
  const float ap = h.VTCRP - t.VKG();
  const float rr = h.GMT > 0.0f ? ar / h.GMT : 0.0f;
  const float rp = h.GML > 0.0f ? ap / h.GML : 0.0f;

  const bool hevflg = h.LFRFLG == 1 && LCNRAO != h.LCNHV;
  bool rolflg = false, pitflg = false, srgflg = false, swyflg = false;
  if (t.LCGFLG == 1 && h.LFRFLG == 1) {
    rolflg = LCNRAO == h.LCNROL;
    pitflg = LCNRAO == h.LCNPIT;
  } else if (t.LCGFLG == 1) {
    srgflg = LCNRAO == h.LCNSG;
    swyflg = LCNRAO == h.LCNSWY;
  }

  // The loops index the grid and the responses by frequency themselves and
  // leave INDXUP's words of the last frequency, as INDXUP at every
  // frequency did; nothing they call reads those words.
  const HimemRecord& in = h;  // the responses, the grid and the spectrum are read only
  const std::complex<float>* const rao = &in.cx(LCNRAO);
  const std::complex<float>* const sg = &in.cx(h.LCNSG);
  const std::complex<float>* const sw = &in.cx(h.LCNSWY);
  const std::complex<float>* const rl = &in.cx(h.LCNROL);
  const std::complex<float>* const pt = &in.cx(h.LCNPIT);
  const float* const gw = &in.rl(h.LCNW);
  const float* const gk = &in.rl(h.LCNWK);
  const float* const s = &in.rl(LWPSD);
  std::complex<float> cenctr[100];
  float wenctr[100];
  for (int i = 0; i < nwp; ++i) {
    std::complex<float> r = rao[i];
    if (srgflg) {
      r = r - ap * pt[i];
    } else if (swyflg) {
      r = r + ar * rl[i];
    } else if (rolflg) {
      r = r - rr * sw[i];
    } else if (pitflg) {
      r = r + rp * sg[i];
    }
    if (hevflg) r = r * gk[i];
    if (speed) {
      wenctr[i] = gw[i] - gk[i] * vcomp;
      cenctr[i] = r;
    } else {
      h.PSD[i] = s[i] * (r.real() * r.real() + r.imag() * r.imag());
    }
  }
  if (speed) {
    for (int i = 0; i < nwp; ++i) {
      std::complex<float> v = cenctr[i];
      if (nwp >= 2) {
        int ier = 0, mn = 1;
        const std::span<const float> we(wenctr, static_cast<std::size_t>(nwp));
        BSRCH(we, gw[i], ier, mn, nwp);
        CINTRP(we, std::span<const std::complex<float>>(cenctr, static_cast<std::size_t>(nwp)), gw[i], v, mn);
      }
      h.PSD[i] = s[i] * (v.real() * v.real() + v.imag() * v.imag());
    }
  }
  h.IW = nwp;
  INDXUP();
  h.IW = nwp + 1;
  SMPIN2(std::span<const float>(h.PSD, 100), LSIG);
}
