// Packed bit and 4-bit flags in 4-byte words.
//
// Bit positions run 1..32 (1 the least significant bit, 32 the sign bit);
// 4-bit fields run 1..8 (field k holds positions 4k-3..4k).  NIBSET never sets
// the sign bit, so field 8 takes only 0..7 through it.  A wrong bit value,
// field number or field value writes a two-line message on the screen unit,
// waits for Return (not in server mode) and stops with status 1.  A bit
// position outside 1..32 is a caller fault and stops through
// qio::internal_error.
#pragma once
#include <cstdint>

// Bit BITPOS of ITEST: 0 or 1.
int BITVAL(std::int32_t ITEST, int BITPOS);

// Inverts bit BITPOS of ITEST.
void BITSWP(std::int32_t& ITEST, int BITPOS);

// Sets bit BITPOS of ITEST to IBIT (0 or 1).
void BITSET(std::int32_t& ITEST, int BITPOS, int IBIT, int IOSCRN);

// Value 0..15 of field NIBPOS (1..8) of ITEST.
int NIBVAL(std::int32_t ITEST, int NIBPOS, int IOSCRN);

// Sets field NIBPOS (1..8) of ITEST to NIBBLE (0..15; 0..7 for field 8).
void NIBSET(std::int32_t& ITEST, int NIBPOS, int NIBBLE, int IOSCRN);

// True when field 1, 2 or 3 of LPARAM holds the code LTYPE.
bool ONEON(std::int32_t LPARAM, int LTYPE, int EDUNIT);
