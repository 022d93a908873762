// Editor pages 2, 3 and 4 (the mooring system: lines, types, tables,
// pretensions, fairleads, excluded lines, vertical grid, default
// coefficients), pages 20 and 21 (output and model switches of the analysis)
// and the converter between a list of excluded lines and their bit words.
//
// Each page edits the case record in place and leaves the navigation code in
// LBACK: "?" shows the page's item notes ("?n" the note of item n) and
// the page again, 0, a number above the last item or a
// negative code returns it, an unused number shows the page again.  In print
// mode (LCOPY nonzero) a page writes itself once into EDUNIT, advances the
// paging and leaves LBACK 0.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

void MOORLN(std::string_view PAGE);  // page 2, general mooring information
void MORLN2(std::string_view PAGE);  // page 3, more general mooring information
void MORLN3(std::string_view PAGE);  // page 4, dynamics-related mooring information
void MOROT1(std::string_view PAGE);  // page 20, output options 1
void MOROT2(std::string_view PAGE);  // page 21, output options 2

// Lines that can be excluded (four words of 30 bits).
inline constexpr int kMaxExcluded = 120;

// IDIR 1: the NEXCL line numbers of LIST become the bits of IW1..IW4 (line n
// is bit ((n-1) mod 30) + 1 of word (n-1)/30 + 1); a count above 120 or a
// line outside 1..120 is refused: false, and the words are left as they were.
// IDIR 0: the set bits of IW1..IW4 (bits 1..30 of each) become the ascending
// list LIST(1..NEXCL).  LIST must hold 120 entries.
bool LOADEXCLUDE(int IDIR, int& NEXCL, std::span<std::int32_t> LIST, std::int32_t& IW1, std::int32_t& IW2,
                 std::int32_t& IW3, std::int32_t& IW4);
