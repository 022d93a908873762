// The bundled example converted to feet and kips by the editor (page 1 item
// 3, all data) runs to the same equilibrium as the exact pose of a
// rigid platform on its elastic tendons (qtest::platform_pose_from, in
// metres and tonnes, under the environment's force along x that the
// moorings' force of section IIb balances, and the yaw moment of page 11):
// with the most compliant tendons page 5 admits (4.53592e-4 per kip, an EA
// of 1,000 t), too long to stand straight, which hang slack at rest with
// their feet on the sea bed until the storm carries the platform 144 m off;
// and on its own tendons turned 26 degrees by 20,000 t m (144,661 kip ft).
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
  // The number after LABEL in section IIb of the mean report (its global
  // column).
  double iib(const std::string& label) const {
    const std::size_t at = meanout.find(label, meanout.find("IIb.  Full-Environment Equilibrium Summary"));
    if (at == std::string::npos) return NAN;
    return std::strtod(meanout.c_str() + at + label.size(), nullptr);
  }
  // The case's platform in metres and tonnes.
  static qtest::TendonPlatformModel platform(const TPCM& t) {
    qtest::TendonPlatformModel m;
    for (int l = 0; l < t.NLIN; ++l) m.fairleads.push_back({t.RFLD[l][0], t.RFLD[l][1]});
    m.kg = t.VKG() - t.RFLD[0][2];
    m.span = t.ANCHGT[0] - t.DRAFT();
    m.L0 = t.SLEN[0][0];
    m.w = t.WETWT[0][0];
    m.alpha = t.ALPHA[0][0][0];
    m.T = 1000.0;
    m.heave_spring = t.AWP() * t.DWATR / 1000.0;
    m.roll_spring = (t.VKMT() - t.VKG()) * t.DISPL();
    m.pitch_spring = (t.VKML() - t.VKG()) * t.DISPL();
    return m;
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
  std::string meanout;
};

TEST_F(FeetCase, TheExampleInFeetAndKipsFindsTheExactTendonsEquilibrium) {
  const struct {
    const char* name;
    double alpha;   // per kip (0: the example's own)
    double moment;  // t m about the vertical
    double start;   // of the exact search: plan offset (m) and yaw (rad)
    double start_yaw;
  } cases[] = {{"compliant", 4.53592e-4, 0.0, 150.0, 0.0}, {"turned", 0.0, 20000.0, 0.0, 0.0}};
  ASSERT_FALSE(feet_example().empty()) << "the editor did not convert the example";
  app_test::load_case_words(built().example);
  const qtest::TendonPlatformModel metric = platform(tpcm());
  for (const auto& c : cases) {
    qtest::TendonPlatformModel m = metric;
    const int status = run(
        c.name,
        [&](TPCM& t) {
          ASSERT_EQ(t.NUNTS, 0);
          if (c.alpha > 0.0) {
            t.ALPHA[0][0][0] = static_cast<float>(c.alpha);
            m.alpha = c.alpha * kKipsPerTonne;  // per tonne
          }
          if (c.moment != 0.0) {
            t.AUXFRC() = 1;
            t.VESMOM() = static_cast<float>(c.moment * kKipsPerTonne * kFeetPerMetre);
          }
        },
        &feet_example());
    meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    ASSERT_EQ(status, 0) << c.name << "\n" << err;
    const double fx = -iib("X Mooring Force (k.lbs)") / kKipsPerTonne;
    const std::array<double, 6> f{fx, 0.0, 0.0, 0.0, 0.0, c.moment};
    const std::array<double, 6> exact = c.start > 0.0
                                            ? qtest::platform_pose_from(m, f, {c.start, 0, 0, 0, 0, c.start_yaw})
                                            : qtest::exact_platform_pose(m, f);
    const double offset = std::hypot(exact[0], exact[1]) * kFeetPerMetre, yaw = exact[5] * 180.0 / qtest::kPi;
    EXPECT_NEAR(iib("Total Plan View Offset (ft)"), offset, 0.01 * offset) << c.name;
    EXPECT_NEAR(iib("Yaw  Displacement  (deg)"), yaw, 0.01 * std::fabs(yaw) + 0.01) << c.name;
  }
}

}  // namespace feet_case_test
