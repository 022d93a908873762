// Help of the time-domain options page: the note of one item ("?n") or all
// notes in turn ("?").  Items are known by a fixed identifier (1..56); the
// page records under it the number the item carries on the screen.
#pragma once
#include <cstdint>
#include <span>

// LINE: the on-screen number asked about, 0 for every note (receives the
// answer to the last pause); IDENT the item's identifier; ItemNumber the
// on-screen numbers by identifier (index 1..100).  LINE 1 and 2 show notes 1
// and 2 whatever IDENT holds; an identifier without a note shows the no-help
// line.
void KIVRA_HLP(int IOSCRN, int KBD, std::int32_t& LINE, int IDENT, std::span<const std::int32_t> ItemNumber);

// The identifiers of the notes in the order of the all-notes mode.
inline constexpr int kKivraNoteOrder[30] = {1,  2,  3,  4,  5,  6,  31, 32, 7,  8,  33, 35, 9,  10, 11,
                                            13, 19, 20, 22, 55, 25, 29, 30, 45, 46, 47, 51, 53, 54, 49};
