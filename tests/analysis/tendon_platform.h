// Test support of the six-degree search tests: a small tension-leg platform
// whose line tables the line statics build, four vertical steel tendons of
// 1,000 t top tension spanning 400 m at a plan radius of 40 m, with the
// knobs its tests turn (a Froude model, weak tendons, a current on the
// tendons) and the closed forms of its springs.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "envloads/current_profile_record.h"
#include "linestatics/line_tables.h"
#include "linestatics/span_growth.h"
#include "linestatics/statics_stage.h"
#include "search_support.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "vexnal/constants.h"

namespace qtest {

class TendonPlatform : public qtest::ConsoleTest {
 protected:
  // Metric tons and metres.
  double T = 1000.0;                       // top tension of each tendon
  double span = 400.0;                     // keel to anchor
  double w = 0.145;                        // submerged weight per metre
  double alpha = 5.632e-7;                 // compliance per ton (EA 1.776e6 t)
  double r = 40.0;                         // plan radius of the fairleads
  double awp = 804.25;                     // water plane area
  double rho = 1025.18;                    // kgw per cubic metre
  double length = 0.0;                     // unstretched tendon length (0: hanging at T over span)
  bool in_feet = false;                    // the case in feet and kips (feet())
  float dlayer = 0.05f;
  float tload = 150.0f;
  float hmin = 0.1f;
  double draft = 30.0;                     // the keel (and the fairleads) below the water
  double displ = 20000.0;
  double kg = 20.0, km = 30.0;             // centre of gravity and metacentres above the keel
  int nlayer = 7;
  int ntendon = 4;                         // spread evenly round the radius

  // The platform as its model at scale s (Froude): lengths s, areas and
  // weights per length s^2, forces s^3, compliance 1 / s^3.
  void model(double s) {
    const double s2 = s * s, s3 = s2 * s;
    T *= s3;
    span *= s;
    w *= s2;
    alpha /= s3;
    r *= s;
    awp *= s2;
    dlayer *= static_cast<float>(s);
    tload *= static_cast<float>(s3);
    hmin *= static_cast<float>(s3);
    draft *= s;
    displ *= s3;
    kg *= s;
    km *= s;
  }

  // The same platform in feet and kips (lbs per cubic foot, inches across).
  void feet() {
    const double f = kFeetPerMetre, k = kKipsPerTonne;
    T *= k;
    span *= f;
    w *= k / f;
    alpha /= k;
    r *= f;
    awp *= f * f;
    rho *= k / (f * f * f);
    length *= f;
    dlayer *= static_cast<float>(f);
    tload *= static_cast<float>(k);
    hmin *= static_cast<float>(k);
    draft *= f;
    displ *= k;
    kg *= f;
    km *= f;
    in_feet = true;
  }

  void SetUp() override {
    ConsoleTest::SetUp();
    reset();
  }
  void reset() {
    qtest::reset_search_records();
  }

  // Unstretched length of the tendon: as set, or hanging at the top tension
  // T over span.
  double unstretched() const { return length > 0.0 ? length : qtest::hanging_tendon_length(T, span, w, alpha); }
  double bottom() const { return T - w * unstretched(); }
  // Sway stiffness of one tendon and axial stiffness EA / L.
  double sway() const { return w / std::log(T / bottom()); }
  double axial() const { return 1.0 / (alpha * unstretched()); }
  // Weak tendons of a platform with many of them: 80.54 t, 61 t of it their
  // own weight, EA/L about 341 t/m, on tables of 29 layers 3 cm apart.
  void weak_tendons() {
    T = 80.54;
    span = 420.0;
    alpha = 6.99e-6;
    dlayer = 0.03f;
    nlayer = 29;
  }

  // The case and the line statics stage, then the search's inputs.
  void build() {
    TPCM& c = tpcm();
    // One line type: a steel tendon, anchor 430 m deep under fairleads at
    // the keel; the mean profile by a zero fairlead-anchor distance.
    qtest::make_tendon_case(c, unstretched(), w, alpha, span + draft);
    if (in_feet) {
      c.NUNTS = 0;
      c.DIAM[0][0] = 800.0f / 25.4f;  // inches
    }
    c.LEGTLP = 0;
    c.IPLOTS = 0;
    c.NLAYER = nlayer;
    c.ZSPAN = dlayer * static_cast<float>(nlayer - 1);
    c.NUMTAB() = 90;
    c.TLOAD() = tload;
    c.HMIN() = hmin;
    c.DRAFT() = static_cast<float>(draft);
    c.DEPTH = static_cast<float>(span + draft);
    c.DISPL() = static_cast<float>(displ);
    c.VKG() = static_cast<float>(kg);
    c.VKMT() = static_cast<float>(km);
    c.VKML() = static_cast<float>(km);
    c.AWP() = static_cast<float>(awp);
    c.DWATR = static_cast<float>(rho);
    qtest::set_tendon_ring(c, ntendon, r, 0.0);
    ASSERT_EQ(stop_status([] { MRSTAT(); }), -1) << screen();
    local2() = {1, ntendon};
    equilb().VESANG = 0.0f;
  }
  // A search in still water: from rest, or (initflag) from the state x0
  // under the load f0.
  void solve(bool initflag, std::array<float, 6> f0, bool springs, std::array<float, 6> x0 = {}) {
    EQFND3(false, x0, f0, initflag, xvec, pit, rol, yaw, springs, false);
  }
  // The tendon pulls on the platform at the state x (global axes, moments
  // about the centre of gravity) with its pitch and roll angles.
  using Pulls = qtest::PoseLoads;
  Pulls pulls(const std::array<float, 6>& x) const { return qtest::loads_at(x, ntendon, 0); }
  // A uniform current of `knots` flowing at 30 degrees on the tendons (drag
  // coefficient 1.2), its loads on the lines switched on, none on the hull
  // (the cylindrical vessel current model, of no area here).
  void current_on_the_tendons(float knots = 2.0f) {
    TPCM& c = tpcm();
    c.COFDMT[0][0] = 1.2f;
    c.LCURNT = 1;
    c.LCURML = 1;
    c.LCSTCR = 1;  // no variation with depth
    c.CURSPD = knots;
    c.CURHDG = 30.0f;
    c.LWL() = 72.0f;
    c.BWL() = 72.0f;
    c.LCBARG() = 7 * 273;
    CURPROF = CurprofRecord{};
    CURPROF.NCURNTPF = 5;
    for (int j = 0; j < 5; ++j) {
      CURPROF.DPTHIPF[j] = 0.2f * static_cast<float>(j + 1) * c.DEPTH;
      CURPROF.VELIPF[j] = c.CURSPD;
      CURPROF.CURHDGPF[j] = c.CURHDG;
    }
  }
  // Hydrostatic heave spring, tilt spring of the hull and of the tendons.
  double water_plane() const { return awp * rho / 1000.0; }
  double tilt() const {
    const TPCM& c = tpcm();
    const double kg = c.VKG();
    return 2.0 * axial() * r * r + 4.0 * T * kg + 4.0 * sway() * kg * kg + (c.VKML() - kg) * c.DISPL();
  }
  // The platform as a rigid body on its exact elastic tendons
  // (qtest::platform_residual).
  qtest::TendonPlatformModel exact_model() const {
    qtest::TendonPlatformModel m;
    for (int l = 0; l < ntendon; ++l) {
      const double th = 2.0 * qtest::kPi * l / ntendon;
      m.fairleads.push_back({r * std::cos(th), r * std::sin(th)});
    }
    m.kg = kg;
    m.span = span;
    m.L0 = unstretched();
    m.w = w;
    m.alpha = alpha;
    m.T = T;
    m.heave_spring = water_plane();
    m.roll_spring = m.pitch_spring = (km - kg) * displ;
    return m;
  }
  // The heave at which the line tables balance the vertical load at the
  // start x0 under f0, its plan position and rotation held, as a search from
  // x0 balances it (x0's own where a secant over a layer spacing puts the
  // balance within one).
  float heave_balance(const std::array<float, 6>& x0, const std::array<float, 6>& f0) {
    std::array<float, 6> x{};
    float p = 0.0f, r = 0.0f, y = 0.0f;
    sixdof::SixDofSearch s(false, x0, f0, true, x, p, r, y);
    EXPECT_EQ(stop_status([&] {
                s.restart_point();
                s.start_load_step();
                s.reaction_at_estimate();
                const sixdof::SixDofSearch::Quiet q = s.hush();
                s.heave_to_balance(s.FSAV[2] + f0[2] - six_dof_state().FMOR0[2], f0[2]);
                s.unhush(q);
              }),
              -1);
    return x[2];
  }
  std::array<float, 6> xvec{};
  float pit = 0, rol = 0, yaw = 0;
};

// The platform as a run searches it: the line tables' span may grow, so that
// a search whose estimates leave the span on their way notes it, and one
// that ends outside it, or starts there, ends the attempt (lspan::SpanLeft).
class GrowingTendonPlatform : public TendonPlatform {
 protected:
  void SetUp() override {
    TendonPlatform::SetUp();
    lspan::allow_growth(true);
  }
  void TearDown() override {
    lspan::allow_growth(false);
    TendonPlatform::TearDown();
  }
  // The departure from the span that f ends on (none when it returns), and
  // its stop status (-1: none) in STATUS.
  template <class F>
  std::optional<lspan::SpanLeft> departure(F&& f, int& status) {
    std::optional<lspan::SpanLeft> left;
    status = stop_status([&] {
      try {
        f();
      } catch (const lspan::SpanLeft& l) {
        left = l;
      }
    });
    return left;
  }
};


}  // namespace qtest
