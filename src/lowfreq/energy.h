// The energy record ERGCOM: the potential-energy functions of the slow-drift
// modes, the mode stiffnesses and the mean offsets, carried from the
// slow-drift analysis to the low-frequency report and the spreadsheet export.
//
// An energy function is the potential energy of the vessel, relative to its
// first point, in the field of the mooring force plus the constant mean
// environmental load along a line of offsets:
//   E(k) = E(k-1) - (0.5 (F(k) + F(k-1)) + F_env) Delta,  E(1) = 0,
// normalised so that its minimum, at the point of equilibrium energy, is 0.
//
// Layout: one record of 576 four-byte REAL words, members in the order below
// (word numbers checked by static_assert).  Second names (accessors onto the
// one storage): SRGERG() is PENFUN, BUYPEN() is BSRGEG, ENGVAR(i, k) is point
// i of the function of mode k (1 PENFUN, 2 SWYERG, 3 YAWERG).
//
// Storage: one instance with static storage duration, defined here as an
// inline variable; zero at program start, filled during one analysis run,
// never saved with the case.  reset_energy() clears it again for tests.
#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>

struct ErgcomRecord {
  float PENFUN[90];  // surge energy function (single-point mooring: along the mean offset line)
  float SWYERG[90];  // sway energy function (single-point mooring: of the force magnitudes)
  float YAWERG[90];  // yaw energy function
  float BSRGEG[90];  // reserved for a second body
  float BSWYEG[90];
  float BYAWEG[90];
  float DXSRG, DYSWY, DZYAW;     // signed steps of the three functions
  float EQBSRG, EQBSWY, EQBYAW;  // equilibrium energies
  float SPRNGX, SPRNGY, SPRNGZ;  // linear stiffness of surge, sway, yaw
  float SRGOFF, SWYOFF;          // mean offset on the surge and sway axes of the energy method
  float YAWOFF;                  // mean yaw offset from the initial heading, rad
  float REQLIB;                  // mean offset distance sqrt(XCGVAR^2 + YCGVAR^2)
  float SPRNGR, SPRNGP, SPRNGH;  // roll, pitch, heave stiffness (spar-like cases)
  float ROLOFF, PITOFF;          // mean roll and pitch angles, rad
  float HEVOFF;                  // reserved
  float SPRNGX_L, SPRNGY_L, SPRNGZ_L;  // stiffnesses as the report prints them
  float ERGDUM[14];              // spare

  float* SRGERG() { return PENFUN; }
  float* BUYPEN() { return BSRGEG; }
  // Point i (1..90) of the energy function of mode k (1..3).
  float& ENGVAR(int i, int k) {
    float* const col[3] = {PENFUN, SWYERG, YAWERG};
    return col[k - 1][i - 1];
  }
};

namespace ergcom_detail {
constinit inline ErgcomRecord instance{};
}  // namespace ergcom_detail

// The one energy record of the program.
inline ErgcomRecord& ergcom() noexcept { return ergcom_detail::instance; }

// Clears the whole record to zero (tests; the analysis never clears it).
inline void reset_energy() noexcept {
  std::memset(static_cast<void*>(&ergcom_detail::instance), 0, sizeof(ErgcomRecord));
}

static_assert(std::is_standard_layout_v<ErgcomRecord> && std::is_trivially_copyable_v<ErgcomRecord>);
static_assert(alignof(ErgcomRecord) == 4 && sizeof(ErgcomRecord) == 4 * 576);
#define QUELDA_ERGCOM_WORD(m, w) static_assert(offsetof(ErgcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_ERGCOM_WORD(PENFUN, 1);
QUELDA_ERGCOM_WORD(SWYERG, 91);
QUELDA_ERGCOM_WORD(YAWERG, 181);
QUELDA_ERGCOM_WORD(BSRGEG, 271);
QUELDA_ERGCOM_WORD(BSWYEG, 361);
QUELDA_ERGCOM_WORD(BYAWEG, 451);
QUELDA_ERGCOM_WORD(DXSRG, 541);
QUELDA_ERGCOM_WORD(DYSWY, 542);
QUELDA_ERGCOM_WORD(DZYAW, 543);
QUELDA_ERGCOM_WORD(EQBSRG, 544);
QUELDA_ERGCOM_WORD(EQBYAW, 546);
QUELDA_ERGCOM_WORD(SPRNGX, 547);
QUELDA_ERGCOM_WORD(SPRNGZ, 549);
QUELDA_ERGCOM_WORD(SRGOFF, 550);
QUELDA_ERGCOM_WORD(SWYOFF, 551);
QUELDA_ERGCOM_WORD(YAWOFF, 552);
QUELDA_ERGCOM_WORD(REQLIB, 553);
QUELDA_ERGCOM_WORD(SPRNGR, 554);
QUELDA_ERGCOM_WORD(SPRNGH, 556);
QUELDA_ERGCOM_WORD(ROLOFF, 557);
QUELDA_ERGCOM_WORD(PITOFF, 558);
QUELDA_ERGCOM_WORD(HEVOFF, 559);
QUELDA_ERGCOM_WORD(SPRNGX_L, 560);
QUELDA_ERGCOM_WORD(SPRNGZ_L, 562);
QUELDA_ERGCOM_WORD(ERGDUM, 563);
#undef QUELDA_ERGCOM_WORD
