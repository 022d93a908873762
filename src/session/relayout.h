// Re-layout of case images saved in the 50-line layout (50 line types of 10
// sublines, 49 report points per body) into the current 150-line layout.
#pragma once
#include <cstdint>
#include <span>

// Word counts of the two layouts of the mooring family's case image.
inline constexpr int kImageWords = 78635;       // 150-line layout
inline constexpr int kOldLayoutWords = 13784;   // data words of a 50-line image

// Converts the case image held in `image` (at least SIZ_DAT words, word 1 =
// image[0]) in place.  The case type is read from word 2 (`SIMTYP`): types 1, 4
// and 11 stop after the vessel and environment segment, types 3 and 16 after
// the second-body segment.  DATVER is not used.
void UPDATE_TO_149(float DATVER, int SIZ_DAT, std::span<std::int32_t> image);
