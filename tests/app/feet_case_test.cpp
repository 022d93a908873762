// The bundled example converted to feet and kips by the editor (page 1 item
// 3, all data) runs to the same equilibrium as the same case in metres and
// tonnes (plan offset, yaw and the largest top tension, within their printed
// rounding), and where its tables read the tendons well to the exact pose of
// a rigid platform on its elastic tendons (qtest::platform_pose_from, in
// metres and tonnes, under the environment's force along x that the
// moorings' force of section IIb balances, and the yaw moment of page 11):
// on its own tendons turned 21 and 33 degrees by 16,000 and 25,000 t m;
// with the most compliant tendons page 5 admits (4.53592e-4 per kip, an EA
// of 1,000 t), too long to stand straight, which hang slack at rest with
// their feet on the sea bed until the storm carries the platform 144 m off;
// and on those tendons turned by 2,000 t m (their first Jacobian exactly
// singular in feet, but for rounding in metres).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"
#include "vexnal/constants.h"

namespace feet_case_test {

class FeetCase : public app_test::ExampleRunTest {
 protected:
  // The largest top tension of the mean line conditions.
  static double largest_top(const std::string& meanout) {
    const std::size_t table = meanout.find("Estimated mean line conditions");
    double top = NAN;
    for (int l = 1; l <= 12 && table != std::string::npos; ++l) {
      const std::string row = (l < 10 ? "   " : "  ") + std::to_string(l) + "/a";
      const std::size_t at = meanout.find(row, table);
      if (at == std::string::npos) return NAN;
      const double v = std::strtod(meanout.c_str() + at + row.size(), nullptr);
      top = l == 1 ? v : std::fmax(top, v);
    }
    return top;
  }
  // The saved example converted to feet and kips by the editor: its words.
  static const std::vector<std::int32_t>& feet_example() {
    static std::vector<std::int32_t> words;
    if (!words.empty()) return words;
    namespace fs = std::filesystem;
    const fs::path dir = built().base / "feet-example";
    fs::create_directories(dir);
    fs::copy_file(built().base / "example" / "TLPDAT", dir / "TLPDAT", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "answers") << "M\n3\n2\n\nL\n1\n";
    if (qtest::run_program_in(QUELDA_EDITOR, dir, dir / "answers") == 0)
      words = app_test::case_file_words(dir / "TLPDAT");
    return words;
  }
  // What a run of the example gives, in metres and tonnes.
  struct Figures {
    int status;
    double offset, yaw, fx, top;  // m, deg, the moorings' force along x and the largest top tension (t)
  };
  // The example in metres or (feet) in feet and kips, on tendons of
  // compliance ALPHA per tonne (0: its own), under the auxiliary yaw moment
  // MOMENT (t m).
  Figures figures(const std::string& name, bool feet, double alpha, double moment) {
    const double f = feet ? kKipsPerTonne : 1.0, l = feet ? kFeetPerMetre : 1.0;
    const int status = run(
        name,
        [&](TPCM& t) {
          ASSERT_EQ(t.NUNTS, feet ? 0 : 1);
          // In feet no more than the most page 5 admits, 4.53592e-4 per kip.
          if (alpha > 0.0) t.ALPHA[0][0][0] = static_cast<float>(feet ? std::fmin(alpha / f, 4.53592e-4) : alpha);
          if (moment != 0.0) {
            t.AUXFRC() = 1;
            t.VESMOM() = static_cast<float>(moment * f * l);
          }
        },
        feet ? &feet_example() : nullptr);
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    return {status,
            app_test::iib_value(meanout, feet ? "Total Plan View Offset (ft)" : "Total Plan View Offset (m.)") / l,
            app_test::iib_value(meanout, "Yaw  Displacement  (deg)"),
            -app_test::iib_value(meanout, feet ? "X Mooring Force (k.lbs)" : "X Mooring Force (m.ton)") / f,
            largest_top(meanout) / f};
  }
};

TEST_F(FeetCase, TheExampleInFeetAndKipsFindsTheEquilibriumOfTheMetricCaseAndOfTheExactTendons) {
  const struct {
    const char* name;
    double alpha;   // per tonne (0: the example's own)
    double moment;  // t m about the vertical
    bool exact;     // its tables read the tendons within 1 %
    double start;   // of the exact search: plan offset (m); 0 from rest
  } cases[] = {{"turned-16000", 0.0, 16000.0, true, 0.0},
               {"turned-25000", 0.0, 25000.0, true, 0.0},
               {"compliant", 1e-3, 0.0, true, 150.0},
               {"compliant-turned", 1e-3, 2000.0, false, 0.0}};
  ASSERT_FALSE(feet_example().empty()) << "the editor did not convert the example";
  app_test::load_case_words(built().example);
  const qtest::TendonPlatformModel own = app_test::case_platform(tpcm());
  for (const auto& c : cases) {
    const Figures metric = figures(std::string(c.name) + "-m", false, c.alpha, c.moment);
    ASSERT_EQ(metric.status, 0) << c.name << " in metres\n" << err;
    const Figures feet = figures(std::string(c.name) + "-ft", true, c.alpha, c.moment);
    ASSERT_EQ(feet.status, 0) << c.name << " in feet\n" << err;
    // The printed rounding: 0.01 ft or m, 0.01 deg, 0.01 kips or t; and the
    // 0.3 % that the same search in other units may settle apart.
    EXPECT_NEAR(feet.offset, metric.offset, 0.003 * metric.offset + 0.01) << c.name;
    EXPECT_NEAR(feet.yaw, metric.yaw, 0.003 * std::fabs(metric.yaw) + 0.02) << c.name;
    EXPECT_NEAR(feet.top, metric.top, 0.003 * metric.top + 0.01) << c.name;
    if (!c.exact) continue;
    qtest::TendonPlatformModel m = own;
    if (c.alpha > 0.0) m.alpha = c.alpha;
    const std::array<double, 6> f{feet.fx, 0.0, 0.0, 0.0, 0.0, c.moment};
    const std::array<double, 6> exact =
        c.start > 0.0 ? qtest::platform_pose_from(m, f, {c.start, 0, 0, 0, 0, 0}) : qtest::exact_platform_pose(m, f);
    const double offset = std::hypot(exact[0], exact[1]), yaw = exact[5] * 180.0 / qtest::kPi;
    EXPECT_NEAR(feet.offset, offset, 0.01 * offset) << c.name;
    EXPECT_NEAR(feet.yaw, yaw, 0.01 * std::fabs(yaw) + 0.01) << c.name;
  }
}

// The compliant tendons hold at most some 5,200 t m of yaw (the exact
// platform on them, turned 110 degrees): under 10,000 t m no state balances.
// Their start hangs every tendon slack; carried along the load they tighten
// and hold it in plan, and the finding says so, never that the lines must be
// shorter because nothing holds the platform.
TEST_F(FeetCase, AYawPastWhatTheSlackTendonsHoldStopsNamingTheCarry) {
  ASSERT_FALSE(feet_example().empty()) << "the editor did not convert the example";
  const Figures feet = figures("compliant-overturned", true, 1e-3, 10000.0);
  EXPECT_EQ(feet.status, 1) << err;
  std::string said = err;
  for (std::size_t at; (at = said.find("\n     ")) != std::string::npos;) said.replace(at, 6, " ");
  EXPECT_NE(said.find("at its start every line hangs slack; carried along the horizontal load, the platform is held "
                      "in plan where its lines tighten,"),
            std::string::npos)
      << err;
  EXPECT_NE(said.find("7.233e+04 kip ft about the vertical"), std::string::npos) << err;
  EXPECT_EQ(said.find("The lines must be shorter"), std::string::npos) << err;
  EXPECT_EQ(said.find("no cause is identified"), std::string::npos) << err;
}

}  // namespace feet_case_test
