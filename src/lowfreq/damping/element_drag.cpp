// Drag dissipation integrals of one catenary element.
#include "lowfreq/damping/element_drag.h"

#include <cmath>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/magnitude.h"

namespace {

bool is_real(const ElementEndMotion& m) {
  return m.dxfld.imag() == 0.0f && m.dzfld.imag() == 0.0f && m.dxbot.imag() == 0.0f && m.dzbot.imag() == 0.0f;
}

}  // namespace

bool ELMDMP(double TX, double DQF, double DQB, int NQP, int NLOW, const ElementEndMotion* LOW,
                     const ElementEndMotion& HIGH, float* DISSIP, float& DISSP2, int IELEM, int BOTFLG,
                     ElementMotionFn POINT_MOTION) {
  for (int k = 0; k < NLOW; ++k) DISSIP[k] = 0.0f;
  DISSP2 = 0.0f;
  const LincomRecord& L = LINCOM;
  const bool suspended = IELEM < L.BOTELM || DQF > L.DSLOPE;
  if (!suspended || NQP < 2) return false;
  const float DELQP = static_cast<float>((DQF - DQB) / (NQP - 1));
  if (DELQP == 0.0f) return false;

  CatcomRecord& cc = catcom();
  PointSensitivities pts[kMaxElementPoints];
  POINT_MOTION(DQF, DQB, NQP, IELEM, BOTFLG, pts);
  cc.JACOBY = cc.DXFDP * cc.DZFDT - cc.DXFDT * cc.DZFDP;
  if (cc.JACOBY == 0.0) cc.JACOBY = 1.0e-20;
  const float FACTOR = static_cast<float>(DELQP * TX / 3.0);
  const float FCTRHF = FACTOR * 1.3333334f;
  const float jac = static_cast<float>(cc.JACOBY);

  // Excursions without imaginary parts (in phase with their ends, as the
  // line damping gives them) keep a zero imaginary part at every point as
  // long as the real part is finite: the real part alone then gives the
  // modulus, |re| being the root of re^2 + 0 exactly.  A point whose real
  // part is not finite takes the complex form.
  bool in_phase = is_real(HIGH);
  for (int k = 0; k < NLOW && in_phase; ++k) in_phase = is_real(LOW[k]);

  for (int IQP = 1; IQP <= NQP; ++IQP) {
    const PointSensitivities& p = pts[IQP - 1];
    const float DADXF = p.dadxf, DADZF = p.dadzf, DXDSI = p.dxdsi, DZDSI = p.dzdsi;
    // The normal displacement of the point under end excursions m.
    const auto modulus = [&](const ElementEndMotion& m) {
      if (in_phase) {
        const float re = (m.dxfld.real() * DADXF + m.dzfld.real() * DADZF) / jac +
                         (m.dzbot.real() * DXDSI - m.dxbot.real() * DZDSI);
        if (std::isfinite(re)) return std::fabs(re);
      }
      return magnitude((m.dxfld * DADXF + m.dzfld * DADZF) / jac + (m.dzbot * DXDSI - m.dxbot * DZDSI));
    };
    const float aH = modulus(HIGH);
    const float w = (IQP % 2 == 0) ? 4.0f : ((IQP == 1 || IQP == NQP) ? 1.0f : 2.0f);
    for (int k = 0; k < NLOW; ++k) {
      const float aL = modulus(LOW[k]);
      DISSIP[k] += w * aL * aL * aH;
    }
    DISSP2 += w * aH * aH * aH;
  }
  for (int k = 0; k < NLOW; ++k) DISSIP[k] *= FACTOR;
  DISSP2 *= FCTRHF;
  return true;
}

int line_drag_points(double DQTOP, double DQBOT) {
  int J = ITRUNC(std::fabs(10.0 * (DQTOP - DQBOT)), OnBadReal::Saturate, "");
  J = J - (J % 2) + 1;
  if (J < 5) J = 5;
  if (J > 19) J = 19;
  return J;
}
