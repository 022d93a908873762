// INITFM and TNKRID: the coefficient-source selectors of wind, current and
// wave drift.  Field k (1..3) of a selector is bits 4(k-1)..4k-1.
#include "session/case_record.h"

namespace {

std::int32_t field(std::int32_t word, int k) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) >> (4 * (k - 1))) & 0xFu);
}

void set_field(std::int32_t& word, int k, std::int32_t code) {
  const std::uint32_t shift = 4u * static_cast<std::uint32_t>(k - 1);
  const std::uint32_t w = (static_cast<std::uint32_t>(word) & ~(0xFu << shift)) |
                          ((static_cast<std::uint32_t>(code) & 0xFu) << shift);
  word = static_cast<std::int32_t>(w);
}

bool any_field(std::int32_t word, std::int32_t code) {
  return field(word, 1) == code || field(word, 2) == code || field(word, 3) == code;
}

// Field 1 of the current selector: the code 15 stands for code 4.
std::int32_t current_model(std::int32_t lcbarg) {
  const std::int32_t c = field(lcbarg, 1);
  return c == 15 ? 4 : c;
}

// Table or user file: 1 when any field has code 1, else 2 when any has code 2.
std::int32_t user_source(std::int32_t word) {
  if (any_field(word, 1)) return 1;
  if (any_field(word, 2)) return 2;
  return 0;
}

}  // namespace

void INITFM(std::int32_t LWBARG, std::int32_t& SWNFM, std::int32_t LCBARG, std::int32_t& SCRFM,
            std::int32_t LWVCOF, std::int32_t& SWVFM, int /*IOSCRN*/) {
  SWNFM = (field(LWBARG, 1) == field(LWBARG, 2) && field(LWBARG, 1) == field(LWBARG, 3)) ? 1 : 0;
  const std::int32_t c = current_model(LCBARG);
  SCRFM = (c == field(LCBARG, 2) && c == field(LCBARG, 3)) ? 1 : 0;
  SWVFM = (field(LWVCOF, 1) == field(LWVCOF, 2) && field(LWVCOF, 1) == field(LWVCOF, 3)) ? 1 : 0;
}

void TNKRID(std::int32_t& LWBARG, std::int32_t SWNFM, std::int32_t& WNDUSR, std::int32_t& LCBARG,
            std::int32_t SCRFM, std::int32_t& CURUSR, std::int32_t& LWVCOF, std::int32_t SWVFM,
            std::int32_t& WAVUSR, std::int32_t& LCTNKR, std::int32_t& LWTNKR, std::int32_t& LWNBRG,
            std::int32_t& LCRBRG, int /*IOSCRN*/) {
  // Wind.
  if (SWNFM == 1) {
    const std::int32_t c = field(LWBARG, 1);
    set_field(LWBARG, 2, c);
    set_field(LWBARG, 3, c);
  }
  WNDUSR = user_source(LWBARG);
  LWNBRG = (any_field(LWBARG, 3) || any_field(LWBARG, 5)) ? 1 : 0;

  // Current: the area flag looks at the selector as given.
  LCRBRG = (any_field(LCBARG, 3) || any_field(LCBARG, 7)) ? 1 : 0;
  if (SCRFM == 1) {
    const std::int32_t c = current_model(LCBARG);
    set_field(LCBARG, 2, c);
    set_field(LCBARG, 3, c);
  }
  CURUSR = user_source(LCBARG);

  // Wave drift.
  if (SWVFM == 1) {
    const std::int32_t c = field(LWVCOF, 1);
    set_field(LWVCOF, 2, c);
    set_field(LWVCOF, 3, c);
  }
  WAVUSR = any_field(LWVCOF, 1) ? 1 : 0;

  // Tanker databases.
  LCTNKR = 0;
  if (any_field(LCBARG, 6)) LCTNKR = 1;
  if (field(LCBARG, 1) == 15 || any_field(LCBARG, 4)) LCTNKR = 2;
  LWTNKR = any_field(LWBARG, 4) ? 1 : 0;
}
