// Block moves, exchanges, conversions, clears and change detection on arrays
// of 4-byte words, 4-byte reals and 8-byte reals.
//
// Blocks are passed as spans whose first element is the block's element 1.
// Counts of 0 or less (and index ranges whose end is below their start) do
// nothing.  A block reaching past the end of its span is a caller fault and
// stops through qio::internal_error before anything is written.
//
// Word routines come for 4-byte integers, for 4-byte reals and for raw word
// storage (a byte span, 4 bytes a word, such as the bytes of a record's word
// view); every word is moved and compared as its bit pattern.  Copies run element by element in a fixed
// order, which decides the overlap that is safe when source and destination
// lie in one array:
//   MOVCOM, MOVUP, MOVREL, MOVDP  ascending:  a block moved towards lower positions;
//   MOVDWN                         descending: a block moved towards higher positions;
//   MOVDWN2 / MOVDWN3              columns of 2 / 3 words, last column first:
//                                  destination at the source or one column or more after it;
//   SWPCOM                         the blocks must not overlap.
#pragma once
#include <complex>
#include <cstdint>
#include <span>

// ITO(i) := IFROM(i), i = 1..N ascending.
void MOVCOM(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO);
void MOVCOM(int N, std::span<const unsigned char> IFROM, std::span<unsigned char> ITO);
// The same as MOVCOM.
void MOVUP(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO);
// RTO(i) := RFROM(i), i = 1..N ascending (4-byte reals).
void MOVREL(int N, std::span<const float> RFROM, std::span<float> RTO);
// DPTO(i) := DPFROM(i), i = 1..N ascending (8-byte reals).
void MOVDP(int N, std::span<const double> DPFROM, std::span<double> DPTO);

// ITO(i) := IFROM(i), i = N down to 1.
void MOVDWN(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO);
void MOVDWN(int N, std::span<const unsigned char> IFROM, std::span<unsigned char> ITO);
// N columns of 2 (MOVDWN2) or 3 (MOVDWN3) words, column N first; within a
// column the words in order.
void MOVDWN2(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO);
void MOVDWN2(int N, std::span<const float> IFROM, std::span<float> ITO);
void MOVDWN3(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO);

// Exchanges ISRC(i) and IDEST(i), i = 1..N.
void SWPCOM(int N, std::span<std::int32_t> ISRC, std::span<std::int32_t> IDEST);
void SWPCOM(int N, std::span<unsigned char> ISRC, std::span<unsigned char> IDEST);

// Exchange two values.
void SWPVAL(float& X1, float& X2);
void DSWPVAL(double& DX1, double& DX2);
void CSWPVAL(std::complex<float>& CX1, std::complex<float>& CX2);

// IFLAG > 0: RARRAY(i) := NARRAY(i) as a 4-byte real; IFLAG <= 0:
// NARRAY(i) := RARRAY(i) truncated toward zero (a real outside the 4-byte
// integer range, or not a number, gives the most negative integer);
// i = 1..NTOGO.
void FILLUP(std::span<std::int32_t> NARRAY, std::span<float> RARRAY, int IFLAG, int NTOGO);

// Zeroes ARRAY(N1_start..N1_end).
void CLEAR_1D(std::span<std::int32_t> ARRAY, int N1, int N1_start, int N1_end);
void CLEAR_1D(std::span<float> ARRAY, int N1, int N1_start, int N1_end);
void CLEAR_1D(std::span<unsigned char> ARRAY, int N1, int N1_start, int N1_end);
// Zeroes rows N1_start..N1_end of columns N2_start..N2_end of an N1 x N2 array
// (first index fastest).
void CLEAR_2D(std::span<std::int32_t> ARRAY, int N1, int N2, int N1_start, int N1_end, int N2_start, int N2_end);
// The same for an N1 x N2 x N3 array.
void CLEAR_3D(std::span<std::int32_t> ARRAY, int N1, int N2, int N3, int N1_start, int N1_end, int N2_start,
              int N2_end, int N3_start, int N3_end);

// NOCHG := 1 when the first NTEST words of the two arrays have equal bit
// patterns, else 0 (1 for NTEST <= 0).
void NOCHNG(int& NOCHG, std::span<const std::int32_t> ARRAY1, std::span<const std::int32_t> ARRAY2, int NTEST);
void NOCHNG(int& NOCHG, std::span<const float> ARRAY1, std::span<const float> ARRAY2, int NTEST);
void NOCHNG(int& NOCHG, std::span<const unsigned char> ARRAY1, std::span<const unsigned char> ARRAY2, int NTEST);
