// Tanker hull estimation: an internally consistent set of hull particulars of
// a crude-oil tanker from its deadweight (long tons) and simulation draft,
// by an empirical parent-hull model.  The estimate works in feet, long tons
// and cubic feet (35 cubic feet of sea water per long ton) and converts its
// results to the case units (NUNTS 0 English, 1 metric) as its last step.
#pragma once

// Context of the draft functions: waterplane shape parameter, fully loaded
// draft (ft) and lightship over fully loaded volume of the last estimate.
struct EPSCOM_t {
  float EPSLN = 0.0f;
  float MAXDFT = 0.0f;
  float MINRAT = 0.0f;
};
EPSCOM_t& EPSCOM();

// Waterplane area ratio at draft SIMDFT (ft).
float ALPHA(float& SIMDFT);
// Displaced volume over fully loaded volume at draft ratio DFTRAT.
float VOLFUN(float& DFTRAT);
// MINRAT - VOLFUN(DFTRAT).
float NULFUN(float& DFTRAT);

// The 21 values of an estimate, in the case units (DWTONS in long tons; the
// three loads in percent).
struct TankerValues {
  float DISPL, VKB, VKG, DRAFT, AWP, VKMT, VKML, LWL, BWL, PGYR, RGYR, YGYR, BILGR;
  float XWNDAR, YWNDAR, XCURAR, YCURAR, DWTONS, LOADED, DFTPCT, DSPPCT;
};

// Estimates from W.DWTONS (long tons) and W.DRAFT (case length unit).  A
// deadweight below 2000 long tons, and a draft outside the range allowed for
// the deadweight, each show a message with a continue/abort question on
// EDUNIT (LBACK -1 abort, 0 continue; untouched when no message is shown).
// Continuing uses 2000 long tons or the nearer allowed draft.  The outputs are
// written only when the estimate completes: an abort at a draft message (or a
// failure of the minimum-draft search, reported with a pause) leaves every
// value but a raised deadweight as it was.
void ESTIM8(TankerValues& W, int EDUNIT, int KBD, int& LBACK, int NUNTS);
