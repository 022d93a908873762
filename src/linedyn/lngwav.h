// Axial elastic wave along a mooring line: the dynamic tension at the top, at
// the bottom and at every node for an elastic stretch imposed at the top, the
// line being a chain of elastic rods held at the anchor end.
#pragma once
#include <complex>

// Dynamic tension CTOPF (fairlead) and CBOTF (anchor end) for the catenary
// part CYCAT and the elastic part CYELAS of the extension; CTOPFI(1..NELEM+1)
// the node tensions when GETNODE != 0.  Element wave numbers come from
// LINCOM.WAVEK, the catenary stiffness from CATCOM.KCTAN; compliances are
// taken at TSTAT.  Only IREVRS = 1 exists (elements numbered from the
// fairlead).
void LNGWAV(float WFREQ, std::complex<float> CYCAT, std::complex<float> CYELAS, float CATMASQ, float CQCNST,
            float XCAT, float SIGCAT, float TSTAT, std::complex<float>& CTOPF, std::complex<float>& CBOTF,
            int NBUG, int IOSCRN, int IREVRS, const float* SLEN, const float (*ALPHA)[3], int NELEM,
            std::complex<float>* CTOPFI, int GETNODE);
