// The attachment-point motion record MOTCOM: wave-frequency RMS motions and
// velocities of every line's attachment points, read from the motion files.
//   T set: the point on the body of unit 10 (every line of a single body,
//          the first body of a two-body case);
//   B set: the point on the second body (the hawser line only, else 0);
//   R set: the hawser's first-body end relative to its second-body end
//          (the hawser line only, else 0).
// Every member is REAL(150) by line number (element l-1), in the case's
// length unit and per second for the rates.  NORM1/TAN1 are the RMS motion
// normal to (both normal directions together) and along the line, NORM2/TAN2
// the same for the velocity.  The ratio of a velocity RMS to its motion RMS
// is the mean frequency of that motion (rad/s).
#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>

struct MotcomRecord {
  float OUTDUMMY[150];  // reserved
  float TX_HING[150], TY_HING[150], TZ_HING[150];
  float BX_HING[150], BY_HING[150], BZ_HING[150];
  float RX_HING[150], RY_HING[150], RZ_HING[150];
  float TX_HING_DOT[150], TY_HING_DOT[150], TZ_HING_DOT[150];
  float BX_HING_DOT[150], BY_HING_DOT[150], BZ_HING_DOT[150];
  float RX_HING_DOT[150], RY_HING_DOT[150], RZ_HING_DOT[150];
  float BNORM1[150], BTAN1[150], BNORM2[150], BTAN2[150];
  float TNORM1[150], TTAN1[150], TNORM2[150], TTAN2[150];
  float RNORM1[150], RTAN1[150], RNORM2[150], RTAN2[150];
};

namespace motcom_detail {
constinit inline MotcomRecord instance{};
}  // namespace motcom_detail

// The one attachment-point motion record of the program.
inline MotcomRecord& motcom() noexcept { return motcom_detail::instance; }

// Clears the record (tests; the analysis never clears it).
inline void reset_attachment_motions() noexcept {
  std::memset(static_cast<void*>(&motcom_detail::instance), 0, sizeof(MotcomRecord));
}

static_assert(std::is_standard_layout_v<MotcomRecord> && std::is_trivially_copyable_v<MotcomRecord>);
static_assert(sizeof(MotcomRecord) == 4 * 150 * 31);
static_assert(offsetof(MotcomRecord, TX_HING) == 4 * 150 * 1);
static_assert(offsetof(MotcomRecord, TX_HING_DOT) == 4 * 150 * 10);
static_assert(offsetof(MotcomRecord, BNORM1) == 4 * 150 * 19);
static_assert(offsetof(MotcomRecord, TNORM1) == 4 * 150 * 23);
static_assert(offsetof(MotcomRecord, RTAN2) == 4 * 150 * 30);
