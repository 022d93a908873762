#include "vessel/statistics.h"

#include <cmath>
#include <span>
#include <utility>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vessel/response_variance.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/items.h"
#include "vessel/spreading.h"
#include "vexnal/quadrature.h"

namespace {

std::span<float> slot(HimemRecord& h, int s) { return h.rl_span(h.LCNPSD + (s - 1) * h.NARRAY, h.NARRAY); }

// The response moments of column II from the spectrum at LWPSD into LSIG.
void response_moments(HimemRecord& h, int ii, int base, int lwpsd, int lsig) {
  if (h.LFRFLG <= 1) {
    STATCM((ii - 1) * h.NARRAY + 1, lwpsd, lsig);
  } else {
    STATCP(std::as_const(h).rl_span(base, h.NARRAY), lwpsd, lsig);
  }
}

// Adds VAL times the pair at LSIG into the entry (IHT, IHD, IC) of the table at LOCSIG.
void add_pair(HimemRecord& h, int ic, int lsig, float val) {
  const int l = h.LOCSIG + 2 * ((h.IHT - 1) + h.MAXHT * (h.IHD - 1) + h.NHTNHD * (ic - 1));
  mark_point_table_word(l);
  mark_point_table_word(l + 1);
  const HimemRecord& in = h;  // the pair is read without a mark
  h.rl(l) += val * in.rl(lsig);
  h.rl(l + 1) += val * in.rl(lsig + 1);
}

// The spreading directions of the sea headings that fall on the RAO heading
// in process, with their weights: those of sea heading IHD are entries
// first[IHD - 1] to first[IHD] - 1, in the order of the directions.  Made
// once a call; nothing the call does changes the directions' headings or
// their weights.
struct SpreadShares {
  int first[kMaxHdg + 1];
  float weight[kMaxHdg * kSpreadCapacity];
};
SpreadShares g_shares;

void spread_shares(const HimemRecord& h, int nseahg, int ndir, int irao, SpreadShares& s) {
  int n = 0;
  s.first[0] = 0;
  for (int ihd = 1; ihd <= nseahg; ++ihd) {
    for (int iang = 1; iang <= ndir; ++iang) {
      if (h.intgfl(iang, ihd) != irao) continue;
      s.weight[n++] = spreading_weight(iang);
    }
    s.first[ihd] = n;
  }
}

}  // namespace

void STAT1() {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const int ioscrn = t.EDUNIT;

  if (t.NBUG == 1) {
    qio::fwrite(ioscrn, "(1X,A30,2I5)", {" IN STAT1. IRAO,LRFGLG = ", wc.IRAO, h.LFRFLG});
    INBUG(t.NBUG, ioscrn, 5);
  }
  const int ncolumns = h.LFRFLG > 1 ? 3 * h.NCOL : 6;
  auto column_of = [&](int ii) { return h.LFRFLG > 1 ? 6 * (h.IREP - 1) + ii : ii; };
  auto skipped = [&](int ii) { return h.LFRFLG <= 1 && t.MOTION[ii - 1] == 0; };

  // Swell section.
  if (t.LSWELL != 0) {
    int tied1 = 0, tied2 = 0;
    if (t.LSWLOK == 1) {
      for (int ihd = 1; ihd <= t.NSEAHG; ++ihd) {
        if (h.ISWL[ihd - 1] == wc.IRAO) {
          wc.ISWELL = wc.IRAO;
          tied1 = ihd;
        }
        if (h.ISWL2[ihd - 1] == wc.IRAO) {
          wc.ISWEL2 = wc.IRAO;
          tied2 = ihd;
        }
      }
    }
    const bool sw1 = wc.ISWELL == wc.IRAO;
    const bool sw2 = wc.ISWEL2 == wc.IRAO;
    if (sw1 || sw2) {
      // The swell requests leave the peak-period words of the sea heights alone.
      const int keep_iht = h.IHT;
      h.IHT = 0;
      if (sw1) {
        WVSPEC(t.SWLTYP, slot(h, h.MAXHT + 1), t.SWELHT, t.SWELPD, wc.WSWLPK, wc.WKSWLPK, 1);
        SMPIN2(slot(h, h.MAXHT + 1), h.LCNSWL);
      }
      if (sw2) {
        WVSPEC(t.SWLTYP2, slot(h, h.MAXHT + 2), t.SWELHT2, t.SWELPD2, wc.WSWLPK2, wc.WKSWLPK2, 2);
        SMPIN2(slot(h, h.MAXHT + 2), h.LCNSWL2);
      }
      h.IHT = keep_iht;
      int base = h.LBASEX;
      const int nhtlp = t.NSEAHT > 0 ? t.NSEAHT : 1;
      const int nhdglp = t.NSEAHG > 0 ? t.NSEAHG : 1;
      for (int ii = 1; ii <= ncolumns; ++ii) {
        if (skipped(ii)) continue;
        if (sw1) response_moments(h, ii, base, h.LCNPSD + h.MAXHT * h.NARRAY, h.LCNSIG);
        if (sw2) response_moments(h, ii, base, h.LCNPSD + (h.MAXHT + 1) * h.NARRAY, h.LCNSIG2);
        const int ic = column_of(ii);
        for (h.IHT = 1; h.IHT <= nhtlp; ++h.IHT) {
          for (h.IHD = 1; h.IHD <= nhdglp; ++h.IHD) {
            if (t.LSWLOK == 0) {
              if (sw1) add_pair(h, ic, h.LCNSIG, 1.0f);
              if (sw2) add_pair(h, ic, h.LCNSIG2, 1.0f);
            } else {
              if (h.IHD == tied1 && sw1) add_pair(h, ic, h.LCNSIG, 1.0f);
              if (h.IHD == tied2 && sw2) add_pair(h, ic, h.LCNSIG2, 1.0f);
            }
          }
        }
        base += h.NARRAY;
      }
    }
  }

  // Random-sea section.
  if (t.LRANDM != 0) {
    SpreadShares& shares = g_shares;
    if (wc.LEXP) {
      if (t.NSEAHG > kMaxHdg || t.NA + 1 > kSpreadCapacity)
        qio::internal_error("STAT1: a spread sea beyond the heading tables");
      spread_shares(h, t.NSEAHG, t.NA + 1, wc.IRAO, shares);
    }
    for (h.IHT = 1; h.IHT <= t.NSEAHT; ++h.IHT) {
      if (!wc.LWVCMP) {
        wc.TPK = t.SIGPD[h.IHT - 1];
        wc.SWH = t.SWHT[h.IHT - 1];
        WVSPEC(t.WAVTYP, slot(h, h.IHT), wc.SWH, wc.TPK, wc.WPK, wc.WKPK, 0);
        SMPIN2(slot(h, h.IHT), h.LCNWV + 3 * (h.IHT - 1));
      }
      int base = h.LBASEX;
      const int lwpsd = h.LCNPSD + (h.IHT - 1) * h.NARRAY;
      for (int ii = 1; ii <= ncolumns; ++ii) {
        if (skipped(ii)) continue;
        response_moments(h, ii, base, lwpsd, h.LCNSIG);
        base += h.NARRAY;
        const int ic = column_of(ii);
        for (h.IHD = 1; h.IHD <= t.NSEAHG; ++h.IHD) {
          if (!wc.LEXP) {
            if (h.IRAN[h.IHD - 1] == wc.IRAO) add_pair(h, ic, h.LCNSIG, 1.0f);
            continue;
          }
          for (int k = shares.first[h.IHD - 1]; k < shares.first[h.IHD]; ++k) {
            add_pair(h, ic, h.LCNSIG, shares.weight[k]);
          }
        }
      }
    }
    wc.LWVCMP = 1;
  }
}
