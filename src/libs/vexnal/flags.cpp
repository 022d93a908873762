/*
 * Reads and changes single bits and 4-bit fields of a signed word by shifting and masking its
 * unsigned pattern. Position checks come before the shifts, so no shift count leaves the word. The
 * two setters first read the present value and write only when it differs. A bad bit position
 * stops as an internal error, while the other bad arguments go through a message and a pause.
 */
#include "vexnal/flags.h"

#include <string>
#include <string_view>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

// Work on the unsigned pattern keeps the sign bit an ordinary bit: a right shift brings in zeros,
// not copies of the sign.
std::uint32_t pattern(std::int32_t w) { return static_cast<std::uint32_t>(w); }
std::int32_t word(std::uint32_t p) { return static_cast<std::int32_t>(p); }

void check_position(int bitpos, std::string_view routine) {
  if (bitpos < 1 || bitpos > 32) {
    qio::internal_error(std::string(routine) + ": bit position " + std::to_string(bitpos) + " outside 1..32");
  }
}

// Wrong argument from a caller: the message, a wait for Return, and the stop.
// Both lines are free-format records, so the margin blank comes before each
// text's own leading blank.
[[noreturn]] void flag_failure(std::string_view first_line, int ioscrn) {
  qio::lwrite(ioscrn, {first_line});
  qio::lwrite(ioscrn, {" Press <Return> to continue"});
  qio::stop_after_pause(qio::kExitError, [&] {
    if (!qio::server_mode(ioscrn)) {
      char answer = ' ';
      READCP(answer);
    }
    qio::note_unattended_stop(ioscrn);
  });
}

}  // namespace

int BITVAL(std::int32_t ITEST, int BITPOS) {
  check_position(BITPOS, "BITVAL");
  return static_cast<int>((pattern(ITEST) >> (BITPOS - 1)) & 1u);
}

void BITSWP(std::int32_t& ITEST, int BITPOS) {
  check_position(BITPOS, "BITSWP");
  // Exclusive-or with a one-bit mask: position 3 gives mask 4, so 5 becomes 1 and 1 becomes 5
  // again.
  ITEST = word(pattern(ITEST) ^ (1u << (BITPOS - 1)));
}

void BITSET(std::int32_t& ITEST, int BITPOS, int IBIT, int IOSCRN) {
  if (IBIT != 0 && IBIT != 1) flag_failure(" Incorrect bit value in BITSET; contact Marvane.", IOSCRN);
  // BITSWP only inverts, so it may run only when the bit differs from IBIT.
  if (BITVAL(ITEST, BITPOS) != IBIT) BITSWP(ITEST, BITPOS);
}

int NIBVAL(std::int32_t ITEST, int NIBPOS, int IOSCRN) {
  if (NIBPOS < 1 || NIBPOS > 8) flag_failure(" Incorrect NIBBLE value in NIBVAL; contact Marvane", IOSCRN);
  return static_cast<int>((pattern(ITEST) >> (4 * (NIBPOS - 1))) & 15u);
}

void NIBSET(std::int32_t& ITEST, int NIBPOS, int NIBBLE, int IOSCRN) {
  if (NIBPOS < 1 || NIBPOS > 8 || NIBBLE < 0 || NIBBLE > 15) {
    flag_failure(" Incorrect NIBBLE/position value in NIBSET; contact Marvane.", IOSCRN);
  }
  if (NIBPOS == 8 && NIBBLE > 7) {
    flag_failure(" Attempt to set most significant bit in NIBSET; contact Marvane", IOSCRN);
  }
  if (NIBVAL(ITEST, NIBPOS, IOSCRN) == NIBBLE) return;
  const int shift = 4 * (NIBPOS - 1);
  const std::uint32_t mask = 15u << shift;
  // The field is cleared before the new value is merged; without that, old bits would remain.
  // Field 2 of 0xA5 set to 3: mask 0xF0, result 0x35.
  ITEST = word((pattern(ITEST) & ~mask) | (static_cast<std::uint32_t>(NIBBLE) << shift));
}

bool ONEON(std::int32_t LPARAM, int LTYPE, int EDUNIT) {
  // An LTYPE of 0 matches any of the three fields that is empty.
  const int f1 = NIBVAL(LPARAM, 1, EDUNIT);
  const int f2 = NIBVAL(LPARAM, 2, EDUNIT);
  const int f3 = NIBVAL(LPARAM, 3, EDUNIT);
  return f1 == LTYPE || f2 == LTYPE || f3 == LTYPE;
}
