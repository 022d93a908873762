// Motion of points of one catenary element: their position relative to the
// element's lower end, its sensitivity to a shift of the element's tangents
// (P) and to its catenary parameter (T), and the resulting normal and
// tangential displacement per unit motion of the element's upper end; and the
// element's drag dissipation and kinetic-energy integrals over one cycle.
#pragma once
#include <complex>

using BetaTable = const double (*)[3];  // BETA[element-1][power-1]

// cos and sin of the angle whose tangent is DQP.
double DCSPHI(double DQP);
double DSNPHI(double DQP);

// Separation (DXSEP, DZSEP) of the point at tangent DQP from the lower end
// (tangent DQPB) of element IELEM; a touchdown element (BOTFLG) adds its
// grounded part laid along the seabed slope.
void PNTSEP(double& DXSEP, double& DZSEP, double DQP, double DQPB, double DQPF, double TX, BetaTable BETA,
            double SCLWTP, float SLENP, double DSLOPE, int NBUG, int IELEM, int BOTFLG, int IOSCRN);

// Sensitivities of the point at tangent QP of element IELEM of the current
// line (LINCOM): its normal (DADXF, DADZF) and tangential (DSDXF, DSDZF)
// displacement per unit horizontal / vertical motion of the upper end, times
// the upper end's Jacobian; its position derivatives DXDP .. DZDT; cos and sin
// of its line angle.  The upper end's derivatives are read from CATCOM.  The
// position derivatives are central differences: the element's tangents
// shifted both ways by DHFRAC of the point's (at least 0.001), and the
// horizontal tension stepped up to DPHLD2 (BETAP, SCLWTP) and down as far
// (the compliances and scaled weights taken to it), the upper tangent and
// the length from the upper end held.
void CATMOT(float& DADXF, float& DADZF, float& DSDXF, float& DSDZF, double& DXDP, double& DXDT, double& DZDP,
            double& DZDT, float& DXDSI, float& DZDSI, float QP, double DQB, double DQF, int IELEM, int BOTFLG);

// The most integration points of an element (the drag and damping point
// counts stop at 19).
constexpr int kMaxElementPoints = 19;

// CATMOT's outputs at one point that the element integrations use.
struct PointSensitivities {
  float dadxf, dadzf, dsdxf, dsdzf, dxdsi, dzdsi;
};

// CATMOT at the upper end of element IELEM of the current line (tangent DQF;
// its derivatives DXFDP .. DZFDT into CATCOM) and then at the NQP (2..19)
// points from DQB to DQF in equal float steps (DQF - DQB) / (NQP - 1), into
// PTS[0..NQP-1].  Kept results of the same element are used again (see
// forget_element_sensitivities).
void element_sensitivities(double DQF, double DQB, int NQP, int IELEM, int BOTFLG, PointSensitivities* PTS);

// Out-of-plane weight of an element point: 1/R + b1 + (P+1) b2/(2R) + (2/3) P b3.
double DXFCN(double R, double P, int IELEM, BetaTable BETA);

// Drag dissipation and kinetic-energy integrals of element IELEM (NQP odd
// Simpson points, at least 3).  An element with zero submerged weight returns
// zeros and leaves CATCOM untouched.
void CATDMP(double TX, double DQF, double DQB, float& DISSIP, float& DISOOP, float& KEELMT, float& KEELML,
            float& KEOOP, float XBASE, float ZBASE, int NQP, std::complex<float> DXFLD, std::complex<float> DZFLD,
            std::complex<float> DXBOT, std::complex<float> DZBOT, float& ADAMAX, float& ADATOP, float& LONTOP,
            int NBUG, int IELEM, std::complex<float>& CTXACC, std::complex<float>& CTZACC, int BOTFLG, bool DO_OOP);

// The element integrations keep the geometry sensitivities of the elements
// they integrated last and the points of their geometries (found again only
// when every input they depend on is bit for bit the same); this drops them,
// so that the next evaluation is fresh.
void forget_element_sensitivities();
