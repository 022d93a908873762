/*
 * Estimates a tanker's particulars from deadweight and draft. ESTIM8 sizes the fully loaded ship
 * first, stores its shape figures in the shared EPSCOM record, and then uses the draft functions
 * that read that record to find the minimum draft, the displaced volume and the waterplane at the
 * requested draft. Weights, centres and gyradii follow from lightship plus cargo. All of this runs
 * in feet and long tons on local variables, and the results reach W together at the end.
 */
#include "pages/vessel/tanker_estimate.h"

#include <cmath>

#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/rootfind.h"

// One record lives for the whole run. ALPHA, VOLFUN and NULFUN depend on what the last ESTIM8
// stored; before that MAXDFT is zero and ALPHA would divide by it.
EPSCOM_t& EPSCOM() {
  static EPSCOM_t record;
  return record;
}

float ALPHA(float& SIMDFT) {
  const EPSCOM_t& c = EPSCOM();
  return c.EPSLN + (1.0f - c.EPSLN) * SIMDFT / c.MAXDFT;
}

// This is the integral of ALPHA over the draft ratio, divided by its value at full draft, so ratio
// 1 gives 1. With EPSLN 0.6 and ratio 0.5 it is 2 x (0.3 + 0.05) / 1.6 = 0.4375.
float VOLFUN(float& DFTRAT) {
  const float e = EPSCOM().EPSLN;
  return (2.0f * (DFTRAT * e + 0.5f * (1.0f - e) * DFTRAT * DFTRAT)) / (1.0f + e);
}

float NULFUN(float& DFTRAT) { return EPSCOM().MINRAT - VOLFUN(DFTRAT); }

namespace {

using vhelp::put;

// Range message of the draft; true when the user aborted.
bool draft_message(bool above, int EDUNIT, int KBD, int& LBACK) {
  CLEAR(EDUNIT);
  put(EDUNIT, "");
  qio::write_line(EDUNIT, std::string(" ++> Requested draft is ") + (above ? "greater" : "less") + " than the " +
                              (above ? "maximum" : "minimum"));
  put(EDUNIT, "     allowed draft for the specified deadweight...");
  put(EDUNIT, "     To continue, the draft will be replaced by ");
  qio::write_line(EDUNIT, std::string("     the ") + (above ? "maximum" : "minimum") + " allowable value");
  ABORT0(EDUNIT, KBD, LBACK);
  return LBACK == -1;
}


}  // namespace

void ESTIM8(TankerValues& W, int EDUNIT, int KBD, int& LBACK, int NUNTS) {
  EPSCOM_t& c = EPSCOM();
  float SIMDFT = (NUNTS == 1) ? W.DRAFT / kMetresPerFoot : W.DRAFT;
  // Written as a negated comparison so that a NaN deadweight is replaced too.
  if (!(W.DWTONS >= 2000.0f)) {
    CLEAR(EDUNIT);
    put(EDUNIT, "");
    put(EDUNIT, " ++> Requested deadweight is less than 2000 long tons.");
    put(EDUNIT, "     To continue, the deadweight will be replaced by 2000...");
    ABORT0(EDUNIT, KBD, LBACK);
    if (LBACK == -1) return;
    W.DWTONS = 2000.0f;
  }
  const float DWT = W.DWTONS;
  // Lightship.
  const float BKHDWT = 0.0422f * DWT;
  // Shell weight grows with surface, hence the 2/3 power, and bulkhead weight with deadweight
  // itself. For 125000 long tons they are 16950 and 5275, so the lightship is 22225 and MINRAT is
  // 22225 / 147225, about 0.151.
  const float SHELWT = 6.78f * std::pow(DWT, 2.0f / 3.0f);
  const float LTSHIP = SHELWT + BKHDWT;
  const float LTSVOL = 35.0f * LTSHIP;
  // Fully loaded ship.
  const float MAXDSP = DWT + LTSHIP;
  const float MAXVOL = 35.0f * MAXDSP;
  const float VOLSCL = std::pow(MAXVOL, 1.0f / 3.0f);
  const float MLDPTH = 0.4039f * VOLSCL;
  const float LTSVKG = 0.54f * MLDPTH;
  c.MINRAT = LTSVOL / MAXVOL;
  const float MAXDFT = (13.32f - 1.502E-7f * MAXVOL) + 0.01673f * std::sqrt(MAXVOL);
  c.MAXDFT = MAXDFT;
  const float BWL = 0.25f * (VOLSCL * VOLSCL) / MAXDFT;
  const float BILGR = 0.07f * BWL;
  const float BLKCOF = 0.725f + 0.275f * std::exp(-194.0f / VOLSCL);
  const float WPCOF = 0.7f + 0.3f * std::exp(-69.0f / VOLSCL);
  // Chosen so that the mean of ALPHA over the full draft, (1 + EPSLN) / 2, equals BLKCOF / WPCOF;
  // the waterplane and volume curves then agree with the loaded ship's coefficients.
  c.EPSLN = (BLKCOF + BLKCOF) / WPCOF - 1.0f;
  const float LWL = MAXVOL / (BLKCOF * MAXDFT * BWL);
  const float MAXAWP = LWL * BWL * WPCOF;
  const float LODFBD = MLDPTH - MAXDFT;
  float XWNDAR = 0.1f * (VOLSCL * VOLSCL) + 3000.0f;
  float YWNDAR = 16.0f * VOLSCL + 3000.0f;
  // Minimum draft: the displaced volume equals the lightship volume.
  float r = 0.0f, F = 0.0f;
  int IER = 0;
  // NULFUN is MINRAT at ratio 0 and MINRAT - 1 at ratio 1. The lightship is only part of the full
  // displacement, so the signs differ and the bracket holds a root.
  RTMI1(r, F, NULFUN, 0.0f, 1.0f, 1.0E-5f, 1.0E-5f, 100, IER);
  if (IER != 0) {
    put(EDUNIT, "");
    qio::write_line(EDUNIT, " ++> RTMI failure in minimum draft determination (subroutine ESTIM8)");
    qio::write_line(EDUNIT, "     Error Index = " + qio::fmt_i(IER, 2));
    int ignored = 0;
    PRSRET(EDUNIT, KBD, ignored);
    LBACK = -1;
    return;
  }
  // The slight increase is a margin against rounding when this draft is passed in again for the
  // next estimate.
  const float MINDFT = r * MAXDFT * 1.00001f;
  // Lightship gyradii: closed box shell plus bulkheads.
  const float L = LWL, B = BWL, D = MLDPTH;
  const float S = B * L + B * D + L * D;
  // Each gyradius below averages a hollow box for the shell and a solid box for the bulkheads,
  // weighted 1 to rho.
  const float rho = BKHDWT / SHELWT;
  const float LTGROL = std::sqrt(
      ((D * D * (3.0f * B * L + B * D + L * D) + B * B * (B * L + B * D + 3.0f * L * D)) / S + rho * (B * B + D * D)) /
      12.0f / (1.0f + rho));
  const float LTGPIT = std::sqrt(
      ((D * D * (3.0f * B * L + B * D + L * D) + L * L * (B * L + L * D + 3.0f * B * D)) / S + rho * (L * L + D * D)) /
      12.0f / (1.0f + rho));
  const float LTGYAW = std::sqrt(
      ((L * L * (3.0f * B * D + B * L + L * D) + B * B * (B * L + B * D + 3.0f * L * D)) / S + rho * (B * B + L * L)) /
      12.0f / (1.0f + rho));
  // Draft check.
  float DFTRAT = SIMDFT / MAXDFT;
  float SIMVOL;
  if (SIMDFT > MAXDFT) {
    if (draft_message(true, EDUNIT, KBD, LBACK)) return;
    SIMDFT = MAXDFT;
    SIMVOL = MAXVOL;
  } else {
    SIMVOL = MAXVOL * VOLFUN(DFTRAT);
    // The lower limit is tested on volume, not on MINDFT. Taking LTSVOL itself as the volume
    // leaves no cargo at the minimum draft.
    if (SIMVOL < LTSVOL) {
      if (draft_message(false, EDUNIT, KBD, LBACK)) return;
      SIMDFT = MINDFT;
      SIMVOL = LTSVOL;
    }
  }
  // Displacement and loads.
  DFTRAT = SIMDFT / MAXDFT;
  const float DISPL = SIMVOL / 35.0f;
  const float DSPRAT = DISPL / MAXDSP;
  float CARGO = DISPL - LTSHIP;
  if (CARGO < 0.0f) CARGO = 0.0f;
  const float SIMFBD = MLDPTH - SIMDFT;
  const float LOADED = LODFBD / SIMFBD * 100.0f;
  const float DFTPCT = 100.0f * DFTRAT;
  const float DSPPCT = 100.0f * DSPRAT;
  // Waterplane and coefficients at the draft used.
  const float AWP = MAXAWP * ALPHA(SIMDFT);
  const float SIMWPC = AWP / (L * B);
  const float SIMBLC = SIMVOL / (L * B * SIMDFT);
  // Centres and metacentres.
  const float VKB = (SIMWPC / SIMBLC + 2.0f) * SIMDFT / 6.0f;
  const float VKG = (LTSVKG * LTSHIP + 0.5f * D * CARGO) / DISPL;
  const float IXXOVD = (3.0f * SIMWPC - 1.0f) * B * B / (24.0f * SIMDFT * SIMBLC);
  const float IYYOVD =
      L * L * SIMWPC * (1.0f - 2.0f * SIMWPC + 2.0f * SIMWPC * SIMWPC) / (12.0f * SIMDFT * SIMBLC);
  const float VKMT = VKB + IXXOVD;
  const float VKML = VKB + IYYOVD;
  // Gyradii of the loaded ship.
  const float KXXCAR = std::sqrt((B * B + D * D) / 12.0f);
  const float LW = L * SIMWPC;
  const float KYYCAR = std::sqrt((LW * LW + D * D) / 12.0f);
  const float KZZCAR = std::sqrt((LW * LW + B * B) / 12.0f);
  const float cr = CARGO / LTSHIP;
  // Vertical distances from the combined centre to the lightship and cargo centres. They enter
  // roll and pitch as parallel-axis terms, but not yaw, whose axis is vertical.
  const float dl = VKG - LTSVKG, dc = VKG - 0.5f * D;
  const float RGYR =
      std::sqrt((LTGROL * LTGROL + dl * dl + cr * (KXXCAR * KXXCAR + dc * dc)) / (cr + 1.0f));
  const float PGYR =
      std::sqrt((LTGPIT * LTGPIT + dl * dl + cr * (KYYCAR * KYYCAR + dc * dc)) / (cr + 1.0f));
  const float YGYR = std::sqrt((LTGYAW * LTGYAW + cr * KZZCAR * KZZCAR) / (cr + 1.0f));
  // Areas.
  XWNDAR = XWNDAR + B * SIMFBD;
  YWNDAR = YWNDAR + L * SIMFBD;
  const float XCURAR = B * SIMDFT;
  const float YCURAR = L * SIMDFT;
  // Case units.
  float flen = 1.0f, farea = 1.0f, fwt = 2.24f;
  if (NUNTS == 1) {
    flen = kMetresPerFoot;
    farea = 0.09290304f;
    fwt = 1.0160469f;
  }
  W.DISPL = DISPL * fwt;
  W.VKB = VKB * flen;
  W.VKG = VKG * flen;
  W.DRAFT = SIMDFT * flen;
  W.VKMT = VKMT * flen;
  W.VKML = VKML * flen;
  W.LWL = LWL * flen;
  W.BWL = BWL * flen;
  W.PGYR = PGYR * flen;
  W.RGYR = RGYR * flen;
  W.YGYR = YGYR * flen;
  W.BILGR = BILGR * flen;
  W.AWP = AWP * farea;
  W.XWNDAR = XWNDAR * farea;
  W.YWNDAR = YWNDAR * farea;
  W.XCURAR = XCURAR * farea;
  W.YCURAR = YCURAR * farea;
  W.LOADED = LOADED;
  W.DFTPCT = DFTPCT;
  W.DSPPCT = DSPPCT;
}
