// Axial and catenary stiffness of one mooring line: the tangent compliance of
// an element, the elastic stiffness and element wave numbers of a line type,
// and the static stiffness along the end motions with its catenary share.
#pragma once
#include <complex>

// d(strain)/d(tension) of element IELEM at tension TENSN: a1 + 2 a2 T + 3 a3 T^2
// (ALPHA points at element 1's coefficient triple).
float EAINV(const float (*ALPHA)[3], float TENSN, int IELEM);

// Elastic stiffness KELAS of line type ITYP with every element's compliance
// taken at TPTEN0, and the element wave numbers WAVEK(1..NELEM) at WFREQ.
// Warns once per line type about a negative slope or a negative estimated
// weight, each with the continue/abort question ("A" stops, status 3).
void KELAST(float& KELAS, int ITYP, float* WAVEK, float WFREQ, float TPTEN0);

// Static stiffness KSTAT along the end motions and the catenary stiffness
// KCAT in series with KELAS.
void KCATN(float& KCAT, float KELAS, float& KSTAT, std::complex<float> CAFLD, std::complex<float> CABOT,
           float DTFDAF, float DTBDAB);
