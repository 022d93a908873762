#include "vessel/response_variance.h"

#include <cmath>
#include <complex>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/simpson.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/tables.h"

namespace {
int grid_count(std::span<const float> a, const char* who) {
  const int nwp = tpcm().NWP;
  if (nwp < 1 || nwp > 100 || static_cast<long>(a.size()) < nwp)
    qio::internal_error(std::string(who) + ": array shorter than the period grid");
  return nwp;
}
}  // namespace

void SMPIN2(std::span<const float> PSDEN, int LSIG) {
  const int nwp = grid_count(PSDEN, "SMPIN2");
  HimemRecord& h = himem();
  float m0 = 0.0f, m2 = 0.0f;
  vessel_detail::simpson_moments(PSDEN.data(), &h.rl(h.LCNW2), nwp, wavcom().DT, m0, m2);
  h.rl(LSIG) = m0;
  h.rl(LSIG + 1) = m2;
}

void STATCP(std::span<const float> RAOSQ, int LWPSD, int LSIG) {
  const int nwp = grid_count(RAOSQ, "STATCP");
  HimemRecord& h = himem();
  const float* s = &h.rl(LWPSD);
  for (int i = 0; i < nwp; ++i) h.PSD[i] = RAOSQ[i] * s[i];
  h.IW = nwp + 1;
  SMPIN2(std::span<const float>(h.PSD, 100), LSIG);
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
    vcomp = t.VFWD() * std::cos((h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / 57.295776f);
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

  std::complex<float> cenctr[100];
  float wenctr[100];
  for (int iw = 1; iw <= nwp; ++iw) {
    h.IW = iw;
    INDXUP();
    std::complex<float> r = h.cx(LCNRAO + iw - 1);
    if (srgflg) {
      r = r - ap * h.cx(h.LPT);
    } else if (swyflg) {
      r = r + ar * h.cx(h.LRL);
    } else if (rolflg) {
      r = r - rr * h.cx(h.LSW);
    } else if (pitflg) {
      r = r + rp * h.cx(h.LSG);
    }
    if (hevflg) r = r * h.rl(h.LWK);
    if (speed) wenctr[iw - 1] = h.rl(h.LW) - h.rl(h.LWK) * vcomp;
    cenctr[iw - 1] = r;
  }
  const float* s = &h.rl(LWPSD);
  for (int iw = 1; iw <= nwp; ++iw) {
    h.IW = iw;
    INDXUP();
    std::complex<float> v = cenctr[iw - 1];
    if (speed && nwp >= 2) {
      int ier = 0, mn = 1;
      const std::span<const float> we(wenctr, static_cast<std::size_t>(nwp));
      BSRCH(we, h.rl(h.LW), ier, mn, nwp);
      CINTRP(we, std::span<const std::complex<float>>(cenctr, static_cast<std::size_t>(nwp)), h.rl(h.LW), v, mn);
    }
    const float a2 = v.real() * v.real() + v.imag() * v.imag();
    h.PSD[iw - 1] = s[iw - 1] * a2;
  }
  h.IW = nwp + 1;
  SMPIN2(std::span<const float>(h.PSD, 100), LSIG);
}
