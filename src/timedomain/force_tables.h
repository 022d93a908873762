// The low-frequency force-coefficient tables of the environment export:
// surge force, sway force and yaw moment of every slowly varying load source
// against the heading of the source relative to the vessel, 145 headings
// 2.5 degrees apart, one file per source.
#pragma once

// Values of one component (IXYZ 1 x force, 2 y force, 3 yaw moment) of every
// source at the NUMSLOQ grid points of attack angles SLO_ATTAQ (degrees); the
// vessel heading of point i is 360 - SLO_ATTAQ(i) degrees with LANGARRQ 1,
// else 360 - (i - 1) x 2.5 - STARTA.  IOUNIT not 0 receives a listing line
// per point.  VESANG of EQUILB is put back at the end.
void GET_LF_NET_FORCES(int IOUNIT, int IXYZ, float* FNET_ARR, float* FWND_ARR, float* FCRNT_ARR, float* FWVDFT_ARR,
                       float* FWVDRG_ARR, float* FSWLDFT_ARR, float* FSWLDRG_ARR, float* FSWLDFT_ARR2,
                       float* FSWLDRG_ARR2, float* FEXT_ARR, int NUMSLOQ, const float* SLO_ATTAQ, int LANGARRQ,
                       float STARTA);

// One table file body: the row count (1X, I4) and NUMSLOQ rows (1X, F8.2,
// 3E17.8E2); the last row repeats the values of the first.
void WRITE_LF_FRC_PGS(int IOUNIT, int NUMSLOQ, float DELTA_ANG, const float* GLOB_VES_ATTACK_ANG, const float* FXTMP,
                      const float* FYTMP, const float* MZTMP, float STRENGTH, float ENV_HEADING, float VESANG_DEG,
                      bool SCALED);

// The environmental force and moment summary page of the same grid.
void WRITE_LF_NET_FRC_PG(int IOUNIT, int LANGARRQ, int NUMSLOQ, float SLOINCQ, float STARTA,
                         const float* GLOB_VES_ATTACK_ANG, const float* FXTMP, const float* FYTMP, const float* MZTMP,
                         float VESMOMQ, const char* TUNIT, const char* MUNIT, const char* AUNIT, const char* GLBVES);

// A wind coefficient listing: the count (1X, I3) and one row (1X, F8.2,
// 3E13.4E2) per heading, the values divided by the squared wind speed.
void WRITE_LF_WND_FRC_PG(int IOUNIT, int NUMSLOQ, float DELTA_ANG, const float* SLOHDGQ, const float* FXTMP,
                         const float* FYTMP, const float* MZTMP, float WNDSPD, float WNDHDG, float VESANG_DEG);

// The table step of the environment export: opens the table files whose
// source is on, fills the arrays, writes the progress message and the files.
void write_force_coefficient_tables();
