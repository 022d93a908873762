// The 6 x 6 mooring derivative matrices at a vessel pose (STIFFY), and their
// double-precision twin (STFDP2, in stiffness_dp.h).
//
// Entry (J, I) is the derivative of reaction component J (force x, y, z,
// moment x, y, z of the lines on the vessel, no hydrostatics) with respect to
// displacement component I (translation x, y, z in length units, rotation
// about x, y, z in radians), by central differences of the mooring reaction
// FMOOR2 about the centre (XCNTR, YCNTR, ZCNTR) (vessel coordinates), which
// is both centre of rotation and moment centre.  A restoring mooring gives
// negative diagonal entries; the stiffness is the negative of the matrix.
//
//   GSTF66  displacements in global axes applied to the posed vessel; force
//           in global axes, moment about the undisplaced centre (NSTIFG = 1);
//   VSTF66  displacements in vessel axes before the pose's rotation; force
//           and moment in the displaced vessel axes (NSTIFV = 1).
//
// Matrices are 6 x 6, column by column: (J, I) at index (I-1)*6 + J-1.
// STFMXG / STFMXV are tables of 150-entry columns: column INCVAL receives
// the matrix in that order in its entries 1..36; entries 37..150 and the
// other columns are not touched.  ROTDIR, ROTVAL (degrees), ROTMOD, RVESP,
// VESANP, ZVESP are the pose; ZROTV (2 x 2, column by column) turns the
// horizontal components of the rotation axis and of the fairlead spans.
// TRIMHL (3 x 3, column by column) is the trim rotation of the vessel axes
// when TRIMFL is non-zero.  GSTSYM / VSTSYM = 1 subtract the symmetric
// correction from the matrix.  EPSDST is the translation step; EPSRAD the
// base rotation step, reduced about axes across spans over 500 length units.
//
// Both switches 0: nothing is evaluated or written.  A fairlead leaving the
// vertical interpolation span gives the reaction's warning and abort question
// at most once per call.
#pragma once
#include <span>

void STIFFY(std::span<float> STFMXG, std::span<float> STFMXV, std::span<float> GSTF66, std::span<float> VSTF66,
            std::span<const float> ROTDIR, float ROTVAL, float ROTMOD, std::span<const float> RVESP, float VESANP,
            float ZVESP, int TRIMFL, std::span<const float> TRIMHL, std::span<const float> ZROTV, int INCVAL,
            int NSTIFG, int NSTIFV, int GSTSYM, int VSTSYM, float EPSRAD, float EPSDST, int MINLN, int MAXLN,
            float XCNTR, float YCNTR, float ZCNTR);
