// Root finders RTMI1, RTMI2, RTMI1D, RTMI2D (one algorithm, four entries).
#include "vexnal/rootfind.h"

// Each entry forwards its arguments unchanged to one shared search template and differs only in
// residual type and in the name reported when the residual is missing.
void RTMI1(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER) {
  vexnal::rtmi_search("RTMI1", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

void RTMI2(float& X, float& F, vexnal::RealFn FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND, int& IER) {
  vexnal::rtmi_search("RTMI2", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

// The search tests the rounded residual, so a value such as 1e-60 becomes 0 and ends it as an
// exact zero.
void RTMI1D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER) {
  vexnal::rtmi_search("RTMI1D", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}

void RTMI2D(float& X, float& F, vexnal::RealFnD FCT, float XLI, float XRI, float EPSX, float EPSF, int IEND,
            int& IER) {
  vexnal::rtmi_search("RTMI2D", X, F, FCT, XLI, XRI, EPSX, EPSF, IEND, IER);
}
