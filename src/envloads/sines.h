// The harmonic table SINES: sin(n theta) and cos(n theta), n = 1..10, of the
// angle last given to TRIGLD, and the pressure constants of the wind and
// current loads with the depth-to-draft ratio.
//
// The built-in wind and current coefficient models describe a coefficient as a
// ten-harmonic Fourier series of the attack angle: Cx by a cosine series with
// a constant term (11 values a0..a10), Cy and the yaw coefficient by sine
// series (10 values b1..b10).  A coefficient table is 11 rows x 3 columns, one
// column per component; columns 2 and 3 use rows 1..10 (row 11 holds 0).
//
// Calling order: TRIGLD for the angle first, then any number of CCOF, SCOF and
// INTRPA evaluations at that angle.  The record is one process-wide scratch
// table, so a routine that calls TRIGLD for another angle in between gets the
// other angle's harmonics.  S1 and S2 also serve the equilibrium searches as
// storage for a root bracket.
//
// Storage: one instance with static storage duration, defined here as an
// inline variable so that every subsystem reaches the same instance without a
// link dependency on this library.  Zero at program start.
#pragma once
#include <cstddef>
#include <type_traits>

struct SinesRecord {
  float S1, S2, S3, S4, S5, S6, S7, S8, S9, S10;  // sin(n theta)
  float C1, C2, C3, C4, C5, C6, C7, C8, C9, C10;  // cos(n theta)
  float WNDCOF;  // wind pressure factor (COFLD), 0 when wind is off
  float CURCOF;  // current pressure factor (COFLD), 0 when current is off
  float WAVCOF;  // not used
  float HOVERD;  // water depth / draft (CFPREP)
  float SWLCOF;  // not used
  float WAVCFT;  // not used
  float SWLCFT;  // not used
};

inline SinesRecord SINES{};

// Clears the record (tests).
inline void reset_sines() { SINES = SinesRecord{}; }

static_assert(std::is_standard_layout_v<SinesRecord> && std::is_trivially_copyable_v<SinesRecord>);
static_assert(sizeof(SinesRecord) == 4 * 27);
#define QUELDA_SINES_WORD(m, w) static_assert(offsetof(SinesRecord, m) == 4 * ((w) - 1), #m)
QUELDA_SINES_WORD(S1, 1);
QUELDA_SINES_WORD(S10, 10);
QUELDA_SINES_WORD(C1, 11);
QUELDA_SINES_WORD(C10, 20);
QUELDA_SINES_WORD(WNDCOF, 21);
QUELDA_SINES_WORD(CURCOF, 22);
QUELDA_SINES_WORD(WAVCOF, 23);
QUELDA_SINES_WORD(HOVERD, 24);
QUELDA_SINES_WORD(SWLCOF, 25);
QUELDA_SINES_WORD(WAVCFT, 26);
QUELDA_SINES_WORD(SWLCFT, 27);
#undef QUELDA_SINES_WORD
