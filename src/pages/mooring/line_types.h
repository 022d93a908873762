// The line-type element routines of the line-type page: copy, clear and
// exchange one element of a line type with what travels along with it.
//
// An element record is SCOMP, SLEN, DIAM, WETWT, DRYWT, MOORDUMMY, COFMST,
// COFDMT, TBRK and ALPHA(1..3).  Every copy, clear or exchange also carries
// the per-type spring buoy and clump weight (SPRGBY, CLUMP); those exist for
// types 1..12 only: a type above 12 reads as 0 there and is never written.
// The anchor values ANCHGT and ANCTYP move only when both elements are the
// last of their types (by the NELEM counts of the moment).  NELEM, NLINE,
// LINTYP and STRESS_STRAIN_FILE never move.  Types and elements count from 1.
#pragma once
#include <cstdint>
#include <span>

// Element IELFRM of type ITPFRM copied onto element IELTO of type ITPTO.
void COPY(int IELTO, int IELFRM, int ITPTO, int ITPFRM);

// Element IELEM of type ITYP cleared: blank name, zero values, the case's
// default added-mass and drag coefficients; the last element also takes the
// default anchor depth ANCHT0 and bottom condition MOORTP.
void CLRDAT(int IELEM, int ITYP);

// Exchange of two elements (what COPY copies, under the same conditions).
void SWAP(int IELTO, int IELFRM, int ITPTO, int ITPFRM);

// Exchange of two reals, two integers, two texts of equal length.
void SWAPX(float& X1, float& X2);
void SWAPI(std::int32_t& I1, std::int32_t& I2);
void SWAPC(std::span<char> C1, std::span<char> C2);

// The spring-buoy and clump storage holds this many line types.
inline constexpr int kSpringBuoyTypes = 12;
