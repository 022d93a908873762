// Work storage of the regular-wave line dynamics driver (one instance, about
// 2.2 MB, reused by every heading and pass; nothing is allocated in the
// loops) and the values that the driver's frame hands to its hinge steps.
#pragma once
#include <cmath>
#include <complex>

namespace dynlin {

using C = std::complex<float>;

struct Work {
  // Per heading: total wave spectrum; per pass: its sum over the headings.
  float WPSDTOT[100];
  float WPSD_CUM[100];
  // Tension response spectra of the current line and heading.
  float TTPSDP[100], BTPSDP[100], TTPSDM[100], BTPSDM[100];
  // Net load RAOs of all lines on the vessel for the heading.
  C CFXMAX[100], CFYMAX[100], CFZMAX[100], CTXMAX[100], CTYMAX[100], CTZMAX[100];
  C CFXMIN[100], CFYMIN[100], CFZMIN[100], CTXMIN[100], CTYMIN[100], CTZMIN[100];
  // Hinge analysis: RAOs of the current line and heading.
  C CHINGE_X[100], CHINGE_Y[100], CHINGE_Z[100];
  C ADA_RAO[100];
  C CAT_ANG_X_RAO[100], CAT_ANG_Z_RAO[100];
  C CAT_ANG_Y_RAO[6][100];     // (period, hinge level) as [level-1][period-1]
  C XCAT_FRACT_Y_RAO[6][100];
  // Running spectra over the headings of a pass, (period, line[, level]).
  float CUM_HNGX_PSD[150][100], CUM_HNGY_PSD[150][100], CUM_HNGZ_PSD[150][100];
  float CUM_ADA_PSD[150][100], CUM_CATX_PSD[150][100], CUM_CATZ_PSD[150][100];
  float NET_X_PSD[150][100], NET_X_XPSD[150][100], NET_Z_PSD[150][100], NET_Z_XPSD[150][100];
  float CUM_CATY_PSD[6][150][100], CUM_XCATY_PSD[6][150][100];
  float NET_Y_PSD[6][150][100], NET_Y_XPSD[6][150][100];
  float VARY_HINGE[150];
  float VARY_CAT_ANG[6][150];
};

Work& work() noexcept;

// The line and period as the frame has set them up for a kernel call.
struct KernelCall {
  int ILIN = 0;
  bool CATSKP = false;
  float WFREQ = 0.0f;
  float DIAMFC = 0.0f;
  float TFAC = 0.0f;
  const float* RANCPT = nullptr;
};

// Kernel results the driver uses.
struct KernelResult {
  C CTOPFP, CBOTFP, CTOPFM, CBOTFM;
  float STOPFP = 0.0f, STOPFM = 0.0f, XCATP = 0.0f;
};

// Sets CATCOM CAFLD = CQZF amp, CABOT = CQZB amp and runs the kernel.
void kernel(KernelCall& k, C CQZF, C CQZB, float amp, KernelResult& r);

// Motion values of one period (items of the motion records).
struct PeriodMotion {
  C CQXF, CQYF, CQZF, CROL, CYAW, CPIT, CQFLD_X, CQFLD_Y, CQFLD_Z;
  C CQXB, CQYB, CQZB;
};

// Magnitude test of the consistency checks: above 0.0001, false for NaN.
inline bool above_tolerance(float v) { return std::fabs(v) > 0.0001f; }

// Hinge steps (DOHINGE): the three hinge levels of a period, the line's
// statistics after its periods, and its results at the end of a pass.
void hinge_levels(KernelCall& k, const PeriodMotion& m, int IW, float SIGWAV_AMP);
void hinge_clear_period(int IW);
void hinge_line_statistics(int ILIN);
void hinge_line_results(int ILIN, int LFINDEX);

}  // namespace dynlin
