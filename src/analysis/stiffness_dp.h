// The double-precision mooring derivative matrices (STFDP2), their mooring
// reaction (FMRDP2) and the widening helper (DOBLEP).
//
// STFDP2 takes the arguments of STIFFY (stiffness.h) with the same meaning
// and fills the same outputs; it differences the double-precision reaction
// FMRDP2, forms the differences and corrections in double precision and
// stores the matrices once in single precision.  Its symmetric corrections
// apply for any non-zero GSTSYM / VSTSYM.  The case's single-point flag LSPM
// zeroes the yaw moments of every evaluation, so row 6 of both matrices is 0
// for a single-point mooring (less the correction's row 6 when corrected).
// Nothing is allocated and no line table is copied: FMRDP2 reads the
// single-precision line tables and widens each value as it uses it.
#pragma once
#include <span>

#include "linestatics/line_lookup.h"

// XDP(i) = X(i) widened to double precision, i = 1..N (nothing for N <= 0).
void DOBLEP(std::span<const float> X, std::span<double> XDP, int N);

void STFDP2(std::span<float> STFMXG, std::span<float> STFMXV, std::span<float> GSTF66, std::span<float> VSTF66,
            std::span<const float> ROTDIR, float ROTVAL, float ROTMOD, std::span<const float> RVESP, float VESANP,
            float ZVESP, bool TRIMFL, std::span<const float> TRIMHL, std::span<const float> ZROTV, int INCVAL,
            int NSTIFG, int NSTIFV, int GSTSYM, int VSTSYM, float EPSRAD, float EPSDST, int MINLN, int MAXLN,
            float XCNTR, float YCNTR, float ZCNTR);

// Mooring reaction of lines MINLN..MAXLN in double precision at the pose
// (RVES, VESANG, ZVES, rotation by ROTVAL degrees about the unit axis ROTDIR
// taken unchanged), with the anchor geometry (RANC, ANGDEP degrees) defined at
// the heading VESAN0.  Line force from the tables of its type by separation:
// horizontal load, top angle, top tension, the vertical force by the tension
// when |h/T| < 0.2, by the angle otherwise.  DRVFLG: 1 perturbation EPSROT,
// EPS(1..3) in vessel axes (in the trim axes TRIMHL when TRIMFL); 2 the same
// in global axes; 3 plain evaluation returning the geometric matrix ASMCOR;
// other values plain.  3 x 3 matrices column by column (9 values); RFLD holds
// 3 values per line.  IEQSET = 2 stores the displaced geometry per line in
// RANCP, ZANCP, ANGDPP (degrees).  LSPM zeroes TVZMOR and TGZMOR.  A fairlead
// outside the vertical span [ZBOT, ZTOP] sets SPNERR and, while IOFLAG is not
// 99, gives one warning with the abort question (IOFLAG := 99); an abort stops
// the program (status 3).  TOTWT, ANCHGT, ROTMOD (but in the warning), NBUG0
// are accepted and not read.
void FMRDP2(double& FGXMOR, double& FGYMOR, double& FGZMOR, double& TGXMOR, double& TGYMOR, double& TGZMOR,
            double& FVXMOR, double& FVYMOR, double& FVZMOR, double& TVXMOR, double& TVYMOR, double& TVZMOR,
            std::span<const double> RVES, double VESANG, double VESAN0, std::span<const double> HLOAD,
            std::span<const double> ANGDEP, std::span<double> ANGDPP, double ZVES, std::span<const double> ROTDIR,
            double ROTVAL, double ROTMOD, int MIDLYR, double DLAYER, int NLAYER, float ZSPAN, int DRVFLG,
            std::span<const double> EPSROT, std::span<const double> TRIMHL, bool TRIMFL, std::span<const double> EPS,
            std::span<double> ASMCOR, const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& TOPANG,
            int& IOFLAG, int& SPNERR, std::span<const double> RANC, std::span<double> RANCP, std::span<double> ZANCP,
            std::span<const double> RFLD, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, double XMCTR,
            double YMCTR, double ZMCTR, std::span<const double> TOTWT, std::span<const double> ANCHGT,
            std::span<double> ROTVO, std::span<double> ZROTL, double ROTCTX, double ROTCTY, double ROTCTZ, int NBUG0,
            int IOSCRN, int KBD, int IEQSET, bool LSPM);
