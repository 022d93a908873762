// The kernel of the frequency-domain line dynamics: for one mooring line at
// one wave frequency, the complex dynamic tension at the fairlead, at the
// anchor end and at every node for the stretching (P) and the slackening (M)
// half-cycle, from the complex end motions along the line CATCOM.CAFLD (top)
// and CATCOM.CABOT (bottom).
//
// Before the call the caller has set the line's state in LINCOM (ITYP, DPHLD,
// DPHLD2, TPTEN0, BOTELM, SCLWT/SCLWTP, BETA/BETAP, MIDLYR, DLAYER), run
// LINDRV for the position (node sensitivities and end-tension derivatives in
// CATCOM) and set CAFLD and CABOT.  A line without horizontal tension (a
// vertical line or a tendon at zero offset) is evaluated at the near-vertical
// floor (run_context.h).  On return CATCOM holds KELAS, KCTAN, KSTAT, KRAT and
// LINCOM the element wave numbers WAVEK of the line and frequency.
#pragma once
#include <complex>

void DYNCOD(int ILIN, double& TX, bool& CATSKP, float WFREQ, float DIAMFC, float TFAC, std::complex<float>& CYCATP,
            std::complex<float>& CYCATM, std::complex<float>& CYELAP, std::complex<float>& CYELAM,
            std::complex<float>& CTOPFP, std::complex<float>& CBOTFP, std::complex<float>& CTOPFM,
            std::complex<float>& CBOTFM, float& STOPFP, float& STOPFM, const float* RANCPT,
            std::complex<float>* CTOPFIP, std::complex<float>* CTOPFIM, std::complex<float>* CXTEND_N,
            std::complex<float>* C_ADA_END_N, int GETNODEQ, float& XCATP, bool WRNFLG);
