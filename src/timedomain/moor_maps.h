// The mooring maps of the time-domain data set: the force map over 33
// headings x 33 x 33 positions, and the line damping maps with their
// per-point damping routines.
#pragma once

#include <string>
#include <string_view>

struct LineSolveState;

// Writes "Moor_Force_Map.kvsm" (unit IO_MOOR_LOADS) and
// "OneLine_Force_Map.kvsm" (unit IO_ONE_LINE_MOOR_LOADS), both open for
// writing, for lines 1..NLIN of the line tables; mapMakeSecs: whole seconds
// of the build.  TRTNGL of EQUILB is put back.  A long build says how far
// it is on the screen unit EDUNIT (build_progress.h).
void GET_MOOR_FORCES_MAP(int EDUNIT, int IO_MOOR_LOADS, int IO_MOOR_LOADS2, int IO_ONE_LINE_MOOR_LOADS,
                         bool TEST_FMOOR2, float XSPAN, float YSPAN, bool cylMap, int& mapMakeSecs);

// Writes the four line damping maps on their open units; linDampSecs: whole
// seconds of the build.  TRTNGL of EQUILB is put back.  A long build says
// how far it is on the screen unit EDUNIT (build_progress.h).
void GET_LINE_DAMP_MAP(int EDUNIT, int IO_WF_LN_DAMP, int IO_FLD_LOAD_MAP, int IO_CD_Q_COFS_MAP,
                       int IO_LINE_FSTAT_MAP, int IO_LN_INERTIA_MAP, float XSPAN, float YSPAN, int LRANDM,
                       int LSWELL, int& linDampSecs, int waveEnvironID);

// The position fields of a map point's records (a blank, then x, y and the
// heading, each F10.3).
std::string map_position(float x, float y, float heading);

// Damping of the slow drift by the wave-frequency line motion at the map
// point whose position fields are POSITION: one record on IO_WF_LN_DAMP, one
// block on IO_FLD_LOAD_MAP.  With AFTER_LINDRV (the line state
// GET_NET_LF_LINES_QUAD_DAMP saved at the same anchors, when
// line_solutions_repeatable) that state is put back instead of running
// LINDRV again.
void GET_NET_WF_DAMP(std::string_view POSITION, int IO_WF_LN_DAMP, int IO_FLD_LOAD_MAP, const float* RANCHR,
                     const float* ANGDPR, const float* ZANCHR, bool VESDAT, const float* VESLOC,
                     const LineSolveState* AFTER_LINDRV = nullptr);

// Square-law line damping and line virtual inertia at the map point whose
// position fields are POSITION: one record on each unit.  AFTER_LINDRV, when
// given, receives the line state LINDRV left, before the damping modes
// overwrite it.
void GET_NET_LF_LINES_QUAD_DAMP(std::string_view POSITION, int IOUNIT_DMP, int IOUNIT_MASS, const float* RANCHR,
                                const float* ANGDPR, const float* ZANCHR, const float* VESLOC, float YAWARM,
                                LineSolveState* AFTER_LINDRV = nullptr);
