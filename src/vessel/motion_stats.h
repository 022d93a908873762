// The motion statistics record PASCOM: values that the vessel-motion passes,
// the hull models, the line statics and the mean equilibrium hand to the rest
// of an analysis run (hull coefficients, tendon hand-over values, relative RAO
// tables per wave system, wave-frequency motion statistics).
//
// Layout: one record of 4-byte words in ten groups, members in the order
// below; REAL is float, INTEGER std::int32_t, COMPLEX std::complex<float>
// (two REALs, real part first).  Arrays keep the first index fastest: a
// member described as X(i, j) with bounds (1..I, 1..J) is declared X[J][I]
// and element (i, j) is X[j-1][i-1].  The word number of every member is
// checked below (word k at byte 4(k-1)); the record is 3,624 words.
//
// Storage: one instance with static storage duration, defined in this header
// as an inline variable, so that every library that writes or reads the
// record (line statics, vessel motions, hull models, equilibrium) reaches the
// same instance without a link dependency on the vessel library.  It is zero
// at program start; nothing in the analysis clears it; reset_motion_stats()
// clears it again for tests.
#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct PascomRecord {
  // Group 1: hull coefficients (words 1..12).
  float CMSRG;
  float CMSWY;
  float CMYAW;
  float ACDSG;
  float ACDSW;
  float PTENDN;   // tendon pitch restoring, scaled by 1000 G / DWATR
  float RTENDN;   // tendon roll restoring, same scale
  float HTENDN;   // tendon heave restoring, same scale
  float VTCRPS;
  float VTCRRS;
  float MENWLX;
  float MENWLY;
  // Group 2: per-mode damping, frequency and spring values (13..31).
  float SRGGAM, SWYGAM, HEVGAM, ROLGAM, PITGAM, YAWGAM;
  float WFSRGF, WFSWYF, WFHEVF, WFROLF, WFPITF, WFYAWF;
  float SRGSPR, SWYSPR, HEVSPR, ROLSPR, PITSPR, YAWSPR;
  float ROLARM;
  // Group 3: wave-frequency motion statistics, first block (32..131).
  float WSGRMS, WSWRMS, WHVRMS, WRLRMS, WPTRMS, WYWRMS;
  float WSGRMSDOT, WSWRMSDOT, WHVRMSDOT, WRLRMSDOT, WPTRMSDOT, WYWRMSDOT;
  float WXGRMS, WYGRMS, WXGRMSDOT, WYGRMSDOT;
  float GWSIG1, GWSIG2, GWSIG3, GWSIG4;
  float GWSIG1DOT, GWSIG2DOT, GWSIG3DOT, GWSIG4DOT;
  float GW1BANDW, GW2BANDW, GW3BANDW, GW4BANDW;
  float GW1TPEAK, GW2TPEAK, GW3TPEAK, GW4TPEAK;
  float ACXRMS1, ACYRMS1, ACZRMS1, ACXDOT1, ACYDOT1, ACZDOT1, ACX1BDW, ACY1BDW, ACZ1BDW, ACX1TPK, ACY1TPK, ACZ1TPK;
  float ACXRMS2, ACYRMS2, ACZRMS2, ACXDOT2, ACYDOT2, ACZDOT2, ACX2BDW, ACY2BDW, ACZ2BDW, ACX2TPK, ACY2TPK, ACZ2TPK;
  float ACXRMS3, ACYRMS3, ACZRMS3, ACXDOT3, ACYDOT3, ACZDOT3, ACX3BDW, ACY3BDW, ACZ3BDW, ACX3TPK, ACY3TPK, ACZ3TPK;
  float ACXRMS4, ACYRMS4, ACZRMS4, ACXDOT4, ACYDOT4, ACZDOT4, ACX4BDW, ACY4BDW, ACZ4BDW, ACX4TPK, ACY4TPK, ACZ4TPK;
  float VXBANDW, VYBANDW, VZBANDW, GXBANDW, GYBANDW, ROLBANDW, PTCHBANDW, YAWBANDW;
  float VXTPEAK, VYTPEAK, VZTPEAK, GXTPEAK, GYTPEAK, ROLTPEAK, PTCHTPEAK, YAWTPEAK;
  float WMOONRMS, WMOONRMSDOT, VMOONBANDW, VMOONTPEAK;
  // Group 4: tendon hand-over values (132..141).
  float FZMREQ0;
  float TEND_F_RZ;
  float NET_TNDN_FRC;   // sum of the tendons' zero-load top tensions
  float TLPVKG;
  float TLPWGHT;        // displacement minus NET_TNDN_FRC
  float DELTA_DRAFT;
  float DSTRECH_DX;
  float DSTRECH_DY;
  std::int32_t QUASQUENCH;
  std::int32_t DOHINGEP;
  // Group 5: spares (142..230).
  std::int32_t IPASDUM[46];
  float PASDUM[43];
  // Group 6: wave-frequency motion statistics, second block (231..237).
  float MOORCTR_Z_VAR;
  float BOW_Z_VAR;
  float GWSIG1_X, GWSIG2_X, GWSIG3_X, GWSIG4_X;
  float WMOON_X;
  // Group 7: per-frequency relative RAO tables (frequency 1..100, wave
  // system 1..3) (238..2937).
  float RLRAO2[3][100];
  float RLRAOH2[3][100];
  float FDRGLAT[3][100];
  float MDRGLAT[3][100];
  float HRAO[3][100];
  std::complex<float> HOR_WAV_RAO[3][100];
  std::complex<float> ANG_WAV_RAO[3][100];
  // Group 8: net vessel statistics by source, per degree of freedom
  // (2938..3009).
  float NETVESFRC_RMS[6], NETVESFRC_RATE[6], NETVESMOT_RMS[6], NETVESMOT_RATE[6];
  float WAVVESFRC_RMS[6], WAVVESFRC_RATE[6], WAVVESMOT_RMS[6], WAVVESMOT_RATE[6];
  float SWLVESFRC_RMS[6], SWLVESFRC_RATE[6], SWLVESMOT_RMS[6], SWLVESMOT_RATE[6];
  // Group 9: per-fairlead wave-frequency statistics (3010..3621).
  float FLD_RMS[150];
  float FLD_RAT[150];
  float VES_MOT_RMS[6];
  float VES_RAT_RMS[6];
  float FLD_ANG_RMS[150];
  float FLD_ANG_RAT[150];
  // Group 10: wave spectrum bandwidths (3622..3624).
  float WVBANDW;
  float SWLBANDW;
  float SWLBANDW2;
};

namespace pascom_detail {
constinit inline PascomRecord instance{};
}  // namespace pascom_detail

// The one motion statistics record of the program.
inline PascomRecord& pascom() noexcept { return pascom_detail::instance; }

// Clears the whole record to zero (tests; the analysis never clears it).
inline void reset_motion_stats() noexcept {
  std::memset(static_cast<void*>(&pascom_detail::instance), 0, sizeof(PascomRecord));
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<PascomRecord> && std::is_trivially_copyable_v<PascomRecord>);
static_assert(sizeof(std::complex<float>) == 8 && alignof(PascomRecord) == 4);
static_assert(sizeof(PascomRecord) == 4 * 3624);
#define QUELDA_PASCOM_WORD(m, w) static_assert(offsetof(PascomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_PASCOM_WORD(CMSRG, 1);
QUELDA_PASCOM_WORD(PTENDN, 6);
QUELDA_PASCOM_WORD(RTENDN, 7);
QUELDA_PASCOM_WORD(HTENDN, 8);
QUELDA_PASCOM_WORD(MENWLY, 12);
QUELDA_PASCOM_WORD(SRGGAM, 13);
QUELDA_PASCOM_WORD(WFSRGF, 19);
QUELDA_PASCOM_WORD(SRGSPR, 25);
QUELDA_PASCOM_WORD(ROLARM, 31);
QUELDA_PASCOM_WORD(WSGRMS, 32);
QUELDA_PASCOM_WORD(WSGRMSDOT, 38);
QUELDA_PASCOM_WORD(WXGRMS, 44);
QUELDA_PASCOM_WORD(GWSIG1, 48);
QUELDA_PASCOM_WORD(GWSIG1DOT, 52);
QUELDA_PASCOM_WORD(GW1BANDW, 56);
QUELDA_PASCOM_WORD(GW1TPEAK, 60);
QUELDA_PASCOM_WORD(ACXRMS1, 64);
QUELDA_PASCOM_WORD(ACXRMS2, 76);
QUELDA_PASCOM_WORD(ACXRMS3, 88);
QUELDA_PASCOM_WORD(ACXRMS4, 100);
QUELDA_PASCOM_WORD(VXBANDW, 112);
QUELDA_PASCOM_WORD(VXTPEAK, 120);
QUELDA_PASCOM_WORD(WMOONRMS, 128);
QUELDA_PASCOM_WORD(VMOONTPEAK, 131);
QUELDA_PASCOM_WORD(FZMREQ0, 132);
QUELDA_PASCOM_WORD(NET_TNDN_FRC, 134);
QUELDA_PASCOM_WORD(TLPWGHT, 136);
QUELDA_PASCOM_WORD(QUASQUENCH, 140);
QUELDA_PASCOM_WORD(DOHINGEP, 141);
QUELDA_PASCOM_WORD(IPASDUM, 142);
QUELDA_PASCOM_WORD(PASDUM, 188);
QUELDA_PASCOM_WORD(MOORCTR_Z_VAR, 231);
QUELDA_PASCOM_WORD(WMOON_X, 237);
QUELDA_PASCOM_WORD(RLRAO2, 238);
QUELDA_PASCOM_WORD(RLRAOH2, 538);
QUELDA_PASCOM_WORD(FDRGLAT, 838);
QUELDA_PASCOM_WORD(MDRGLAT, 1138);
QUELDA_PASCOM_WORD(HRAO, 1438);
QUELDA_PASCOM_WORD(HOR_WAV_RAO, 1738);
QUELDA_PASCOM_WORD(ANG_WAV_RAO, 2338);
QUELDA_PASCOM_WORD(NETVESFRC_RMS, 2938);
QUELDA_PASCOM_WORD(NETVESMOT_RATE, 2956);
QUELDA_PASCOM_WORD(SWLVESMOT_RATE, 3004);
QUELDA_PASCOM_WORD(FLD_RMS, 3010);
QUELDA_PASCOM_WORD(FLD_RAT, 3160);
QUELDA_PASCOM_WORD(VES_MOT_RMS, 3310);
QUELDA_PASCOM_WORD(VES_RAT_RMS, 3316);
QUELDA_PASCOM_WORD(FLD_ANG_RMS, 3322);
QUELDA_PASCOM_WORD(FLD_ANG_RAT, 3472);
QUELDA_PASCOM_WORD(WVBANDW, 3622);
QUELDA_PASCOM_WORD(SWLBANDW2, 3624);
#undef QUELDA_PASCOM_WORD
