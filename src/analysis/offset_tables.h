// The offset-restoring table printer: one table of an offset sequence on the
// report unit TPCM IUNIT, with the overflow warnings (OVFWRN) and the list of
// failed offsets (LODROW).
//
// ARRAY[r-1][c-1] is value c of offset row r (c a line number for the
// per-line tables 1..13, a column for the summary tables 21..26 and 94..99).
// OFF holds one offset per row; the warnings read it only inside its extent.
// Sequence-description arrays are per sequence: PHIL(IREP), PHIY(IREP),
// OBLVEC[IREP-1][0..2], ... (IREP 1..10).  With NOCUT 0 the row count NROW is
// cut before the first row that left the line tables and written back.
// Changes TPCM IPAG (per-line tables) and LBACK (screen pauses).
#pragma once
#include <cstdint>
#include <span>
#include <string>

struct OffsetTableArgs {
  int TABTYP = 6;   // kind of sequence 1..8
  int IREP = 1;     // sequence number
  int NPAG = 1;     // pages of a per-line table
  int OVRFLO = 0, BADLIN = 0, NOVFLO = 0;  // lateral table overflow
  int SPNERR = 0, VRTBAD = 0, NVTOFL = 0;  // vertical span overflow
  int AUXDSP = 0, MTCHFT = 0, FCVES = 0, TQVES = 0, NOCUT = 0;
  const float* PHIL = nullptr;           // (10)
  const float* PHIY = nullptr;           // (2)
  float XINIT = 0, YINIT = 0, ZINIT = 0, YWINIT = 0;
  const float (*OBLVEC)[3] = nullptr;    // (3,10)
  const float* OBLPTY = nullptr;         // (10)
  const float* FAPPNT = nullptr;         // (3)
  const float (*FRCVEC)[3] = nullptr;    // (3,10)
  const float (*TRQVEC)[3] = nullptr;    // (3,10)
  const float (*RCTDIR)[3] = nullptr;    // (3,10)
  const float* ROTCTR = nullptr;         // (3)
  int FRSTFL = 0, ITFLWN = 0;
  std::int32_t NITRFL = 0;
};

void TBLOT1(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A, int& NROW);

// Overflow warnings after a table (NOCUT is accepted and not used).
void OVFWRN(int OVRFLO, int NOVFLO, int BADLIN, int SPNERR, int NVTOFL, int VRTBAD, int NROW, int NOCUT,
            std::span<const float> OFF, int IUNIT, int TABTYP);

// The failed offset numbers FRSTFL + i - 1 for the set bits i = 1..31 of
// NITRFL (at most 25), each as I3 and ",", in a text of 78 characters.  Up to
// 19 numbers fit; with more, the first 18 and then " ...".
std::string LODROW(std::int32_t NITRFL, int FRSTFL);
