// The member record SIMCOM of the semisubmersible-like hull family: per member
// of the member list (at most 50) the wetted geometry, the inertia coefficient
// tensors in vessel axes, the waterplane gyradii and the drag coefficients,
// and for the whole hull the square-law damping coefficients and the
// linearised damping ratios of roll, pitch and heave.
//
// Written by the characterization SEMCHR (every field but the damping
// ratios, which the damping passes of SEMFRC write); read by the member force
// summation, the RAO routine, the summary pages and the relative-motion and
// member-drag routines of other subsystems.
//
// Layout: one record of 4-byte words in the order below; REAL is float,
// INTEGER std::int32_t.  Arrays keep the first index fastest: X(i, j) with
// bounds (1..I, 1..J) is declared X[J][I]; FRCCOF(j, k, i) is FRCCOF[i-1][k-1]
// [j-1], so each member's 3 x 3 tensor is stored by columns.  Storage: one
// inline instance, zero at program start, kept between characterizations;
// reset_semi_members() clears it for tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

inline constexpr int kMaxMembers = 50;

struct SimcomRecord {
  std::int32_t NPIERCE;               // members that cross the waterline
  std::int32_t LPIERCE[kMaxMembers];  // 1 crosses the waterline, 0 wholly wet
  float CYLLEN[kMaxMembers];          // wetted length from the base (1.001 x for a crossing member)
  float DIRVEC[kMaxMembers][3];       // unit axis, base to top, vessel axes
  float CYLCG[kMaxMembers][3];        // centre of the wetted part
  float FRCCOF[kMaxMembers][3][3];    // inertia force coefficient tensor, vessel axes
  float MNTCOF[kMaxMembers][3][3];    // inertia moment coefficient tensor, vessel axes
  float CQRL, CQPT, CQHV;             // square-law damping coefficients of the hull
  float GAMRL, GAMPT, GAMHV;          // linearised damping, twice the fraction of critical
  float MRWPG2[kMaxMembers];          // squared roll gyradius of the waterplane section
  float MPWPG2[kMaxMembers];          // squared pitch gyradius of the waterplane section
  float DRGFCF[kMaxMembers][3];       // drag coefficient along vessel x, y, z per unit wetted length
  float DRGMCF[kMaxMembers][3];       // rotational drag coefficient about vessel x, y, z
};

namespace simcom_detail {
constinit inline SimcomRecord instance{};
}  // namespace simcom_detail

// The one member record of the program.
inline SimcomRecord& simcom() noexcept { return simcom_detail::instance; }

// Clears the record (tests).
inline void reset_semi_members() noexcept {
  std::memset(static_cast<void*>(&simcom_detail::instance), 0, sizeof(SimcomRecord));
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<SimcomRecord> && std::is_trivially_copyable_v<SimcomRecord>);
#define QUELDA_SIMCOM_WORD(m, w) static_assert(offsetof(SimcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_SIMCOM_WORD(NPIERCE, 1);
QUELDA_SIMCOM_WORD(LPIERCE, 2);
QUELDA_SIMCOM_WORD(CYLLEN, 52);
QUELDA_SIMCOM_WORD(DIRVEC, 102);
QUELDA_SIMCOM_WORD(CYLCG, 252);
QUELDA_SIMCOM_WORD(FRCCOF, 402);
QUELDA_SIMCOM_WORD(MNTCOF, 852);
QUELDA_SIMCOM_WORD(CQRL, 1302);
QUELDA_SIMCOM_WORD(GAMRL, 1305);
QUELDA_SIMCOM_WORD(GAMHV, 1307);
QUELDA_SIMCOM_WORD(MRWPG2, 1308);
QUELDA_SIMCOM_WORD(MPWPG2, 1358);
QUELDA_SIMCOM_WORD(DRGFCF, 1408);
QUELDA_SIMCOM_WORD(DRGMCF, 1558);
#undef QUELDA_SIMCOM_WORD
static_assert(sizeof(SimcomRecord) == 4 * 1707);
