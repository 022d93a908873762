// Net vessel load accumulation of one snapshot: CUMLOD adds the loads that one
// mooring line puts on the vessel at one wave-frequency level to the sums.
//
// Quasi-static: the line's top tension TPTENQ along its direction at the
// fairlead (VANGLE from the upward vertical, PANGLE azimuth relative to the
// vessel heading) and its moment about the moment centre (RMCTRG, YMCTR,
// ZMCTR of the case record).  Wave-frequency, complex: the tension amplitude
// CTOPFP along the same direction plus the quasi-static force turned by minus
// the vessel's angular motion (CROL, CPIT, CYAW), and its moment.  A single
// point mooring (LSPM, case types other than 13) turns the fairlead by the
// heading change (CF, SF) about (XSALM, 0).  With ROTREQ the four finished
// vectors are turned back to vessel-bound axes by transpose(ROTVES)
// (ROTVES column-major, element (i, j) at ROTVES[3(j-1) + i-1]); without it
// ROTVES is not read.  All arithmetic single precision; SIGPEK (the level)
// only names which sums the caller passes.
#pragma once
#include <complex>

struct NetVesselLoads {
  // Quasi-static force and moment.
  float RFXNET = 0.0f, RFYNET = 0.0f, RFZNET = 0.0f;
  float RTXNET = 0.0f, RTYNET = 0.0f, RTZNET = 0.0f;
  // Wave-frequency force and moment amplitudes.
  std::complex<float> CFXNTV, CFYNTV, CFZNTV, CTXNTV, CTYNTV, CTZNTV;
};

void CUMLOD(int SIGPEK, float VANGLE, float PANGLE, float TPTENQ, int ILIN, float CF, float SF,
            std::complex<float> CROL, std::complex<float> CPIT, std::complex<float> CYAW, const float* ROTVES,
            bool ROTREQ, std::complex<float> CTOPFP, NetVesselLoads& net);
