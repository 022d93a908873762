// The semisubmersible-like hull family (semisubmersible, tension-leg
// platform, caisson spar): a hull of up to 50 straight members whose inertia
// (Froude-Krylov and added mass) and linearised square-law drag give the
// first-order wave forces, and single-degree-of-freedom oscillators the
// motion RAOs.
//
// The five protocol calls are SEMCHR, SEMFRC, SEMRAO, SEMSUM and SEMOUT;
// bind_semi_hull_family() binds them into the semi-like slot of the hull
// protocol table (the programs and the tests that run the vessel pipeline
// call it once).
#pragma once
#include <complex>

using cfloat = std::complex<float>;

// ---- characterization -----------------------------------------------------
// Builds SIMCOM, the hull scalars of HIMEM, the PASCOM hull coefficients and
// the hydrostatic estimates of the case record from the member list and the
// vessel particulars.  Warns once per run (no crossing member, summed
// waterlines, hydrostatic discrepancies) with an abort question.  A member
// whose base lies above its top, or whose profile code is not 0..2, stops the
// run with a message naming it before anything is written.
void SEMCHR();

// WIDTH := DIM(INDEX); LENGTH := the larger of the two other dimensions.
void DIMADJ(const float* DIM, float& LENGTH, float& WIDTH, int INDEX);

// ---- summary pages --------------------------------------------------------
// Section I, the physical characteristics as input and as estimated (two
// pages), and section II, the unmoored motion characteristics, on IUNIT.
void SEMSUM();
void SEMOUT();

// ---- member wave forces ---------------------------------------------------
// Line integrals of one member in the member-plane frame (z up from the
// still-water level, DIRMEM(2) = 0): in inertia mode (DRGFLG 0) the integral
// of the unit wave's acceleration over gravity and its moment about the base,
// and the waterplane term of a crossing member; in drag mode the Simpson
// integral of VREL (u - v) with its moment and the axial end terms.
void MEMFRC(float LEN, const float* RBASE, const float* DIRMEM, float KX, float KY, float WVK, float WDEPTH,
            cfloat* CFORCE, cfloat* CMOMT, int EDUNIT, int NBUG, int WETELM, float VCUR2, const cfloat* BASVEL,
            int DRGFLG, cfloat DPHI, cfloat DELTHA, float WFREQ, int KBD, float EXTAMP, float WVAMP, int& PIERCE,
            cfloat& CWPFRC, bool GET_TOP_DRAG, cfloat& CQDBOT, cfloat& CQDTOP);

// ---- member force summation -----------------------------------------------
// Adds the inertia (DRGFLG 0) or drag (DRGFLG 1) forces and moments of every
// member, in vessel axes with the moments about the rotation centres, to
// CFORCE and CMOMT.  The six motion amplitudes are read in drag mode only.
void SUMALL(cfloat* CFORCE, cfloat* CMOMT, float WAVK, float WKX, float WKY, float WENC, float EXTAMP, float WVAMP,
            int DRGFLG, float FORSCL, float VCUR2, int WETMEM, cfloat CSGRAO, cfloat CSWRAO, cfloat CHVRAO,
            cfloat CRLRAO, cfloat CPTRAO, cfloat CYWRAO);

// SUMALL through a table of the sums already made on the same hull: a call
// with the bits of an earlier one's inputs gets that call's sums, bit for
// bit.  A call with debug output is made afresh every time.
void SUMALL_KEPT(cfloat* CFORCE, cfloat* CMOMT, float WAVK, float WKX, float WKY, float WENC, float EXTAMP,
                 float WVAMP, int DRGFLG, float FORSCL, float VCUR2, int WETMEM, cfloat CSGRAO, cfloat CSWRAO,
                 cfloat CHVRAO, cfloat CRLRAO, cfloat CPTRAO, cfloat CYWRAO);
// Forgets every sum SUMALL_KEPT keeps (a new run; tests that want a sum made
// afresh).
void forget_kept_sums();
// The sums SUMALL_KEPT holds (tests).
int kept_sums();

// ROUT := ALEN RIN (3-vectors).
void PARTWY(const float* RIN, float* ROUT, float ALEN);

// ---- forces and the drag-linearised RAO iteration --------------------------
// NPASS2 0: the damping passes (roll, pitch, heave), returning 2; above 2:
// the normalised forces of every grid period for the heading RAOANG(IRAO).
void SEMFRC(int& NPASS2);

// Normalised forces CRFRC := FCOFS CFORCE and, under the full square-law
// treatment (SQLFRC 1), the motion RAOs CRAO.
void GETRAO(const cfloat* CFORCE, const float* FCOFS, cfloat* CRFRC, cfloat* CRAO, float WH, float WP, float WR,
            float WENC, float WH2, float WP2, float WR2, float WENC2, float GAMHV, float GAMPT, float GAMRL,
            float W2SCAL, float WAVK, float GPSG, float GPSW, float YAWFAC, float HFCTLP, float RFCTLP,
            float PFCTLP);

// Complex vector helpers.
void CEQUAL(cfloat* CNEW, const cfloat* COLD, int N);
void CDIFF(cfloat* CDIF, const cfloat* CP, const cfloat* CM);  // six components
void CCLEAR(cfloat* CNEW, int N);

// ---- complex linear equations ---------------------------------------------
// Solves A x = B (A N x N by columns, overwritten; B becomes x) by Gaussian
// elimination with partial pivoting.  KS 0 solved, 1 a zero pivot column.
void CSIMQ(cfloat* A, cfloat* B, int N, int& KS);

// ---- RAOs -----------------------------------------------------------------
// Turns the stored normalised forces of every grid period into motion RAOs
// in place.
void SEMRAO();

// ---- the family in the hull protocol ----------------------------------------
// Binds SEMCHR, SEMFRC, SEMRAO, SEMSUM and SEMOUT into the semi-like slot.
void bind_semi_hull_family();
