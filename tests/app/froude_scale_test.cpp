// The bundled example as models at 1:2.86 (0.35) and 1:50 (0.02), built by
// the editor from the Froude-scaled answer stream (support/froude_answers.h)
// and analysed as quelda-run analyses them (froude_case figures: the same
// run, its figures written unrounded).  By Froude's law a model's mean
// offset is s times the example's, its mean top tensions s^3 times and its
// undamped slow-drift periods (surge, sway, yaw) sqrt(s) times: brought back
// by those factors each lies within 1 % of the example's own run.  The
// example is the truth only through that law; the springs themselves are
// checked against closed forms in tests/analysis/six_dof_tendons_test.cpp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/froude_answers.h"
#include "support/spawn.h"

namespace froude_scale {

namespace fs = std::filesystem;

// A run's figures (froude_case figures), by name.
using Figures = std::map<std::string, std::vector<double>>;

Figures read_figures(const fs::path& file) {
  Figures f;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    double v = 0.0;
    while (words >> v) f[name].push_back(v);
  }
  return f;
}

class FroudeModels : public ::testing::Test {
 protected:
  static fs::path& base() {
    static fs::path b;
    return b;
  }
  static std::map<double, Figures>& runs() {
    static std::map<double, Figures> r;
    return r;
  }
  // The example at scale s (1: its own answer stream) saved and analysed in
  // a directory of its own.
  static void build(double s) {
    const fs::path dir = base() / ("s" + std::to_string(s));
    fs::create_directories(dir);
    const fs::path example = fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt";
    fs::path answers = example;
    if (s != 1.0) {
      answers = dir / "answers.txt";
      std::ofstream(answers, std::ios::binary) << qtest::froude_answers(qtest::slurp(example), s);
    }
    if (qtest::run_program_in(QUELDA_EDITOR, dir, answers) != 0) return;
    std::ofstream(dir / "empty").close();
    qtest::run_program_in(QUELDA_FROUDE_CASE_FIGURES, dir, dir / "empty", (dir / "run.out").string(),
                          (dir / "run.err").string());
    runs()[s] = read_figures(dir / "figures.txt");
  }
  static void SetUpTestSuite() {
    base() = fs::temp_directory_path() / ("quelda_froude_models_" + std::to_string(::getpid()));
    fs::remove_all(base());
    for (double s : {1.0, 0.35, 0.02}) build(s);
  }
  static void TearDownTestSuite() {
    fs::remove_all(base());
    runs().clear();
  }
};

// The figure `name`, element k, of the run at scale s brought back to full
// scale by its Froude factor.
double full_scale(const Figures& f, const std::string& name, std::size_t k, double s) {
  const double factor = name == "tensions" ? s * s * s : name == "periods" ? std::sqrt(s) : s;
  return f.at(name).at(k) / factor;
}

TEST_F(FroudeModels, OffsetTensionsAndSlowDriftPeriodsFollowFroudesLaw) {
  ASSERT_EQ(runs().count(1.0), 1u) << "the example was not analysed";
  const Figures& example = runs().at(1.0);
  ASSERT_EQ(example.count("status"), 1u) << "no figures";
  ASSERT_EQ(example.at("status"), std::vector<double>{0.0});
  const std::size_t lines = example.at("tensions").size();
  ASSERT_EQ(lines, 12u);
  for (double s : {0.35, 0.02}) {
    SCOPED_TRACE("scale " + std::to_string(s));
    ASSERT_EQ(runs().count(s), 1u) << "the model was not saved or not analysed";
    const Figures& model = runs().at(s);
    ASSERT_EQ(model.count("status"), 1u) << "no figures";
    ASSERT_EQ(model.at("status"), std::vector<double>{0.0})
        << qtest::slurp(base() / ("s" + std::to_string(s)) / "run.err");
    const double x0 = std::hypot(example.at("offset")[0], example.at("offset")[1]);
    const double x = std::hypot(full_scale(model, "offset", 0, s), full_scale(model, "offset", 1, s));
    EXPECT_NEAR(x, x0, 0.01 * x0) << "mean offset";
    ASSERT_EQ(model.at("tensions").size(), lines);
    for (std::size_t l = 0; l < lines; ++l) {
      const double t0 = example.at("tensions")[l];
      EXPECT_NEAR(full_scale(model, "tensions", l, s), t0, 0.01 * t0) << "top tension of line " << l + 1;
    }
    const char* modes[3] = {"surge", "sway", "yaw"};
    for (std::size_t k = 0; k < 3; ++k) {
      const double p0 = example.at("periods")[k];
      EXPECT_NEAR(full_scale(model, "periods", k, s), p0, 0.01 * p0) << modes[k] << " period";
    }
  }
}

// The example's pulls would move the model at 1:50 far beyond their reach:
// they are cut to it, which on the model is the example's own pull
// Froude-scaled (forces s^3, moments s^4) times the reach over the motion it
// gives the example (between 1.75 along the offset and 10.5 in heave).
TEST_F(FroudeModels, TheModelsArePulledAsTheExampleScaledWithThem) {
  ASSERT_EQ(runs().count(0.02), 1u);
  ASSERT_EQ(runs().count(1.0), 1u);
  ASSERT_EQ(runs().at(0.02).count("pulls"), 1u);
  ASSERT_EQ(runs().at(1.0).count("pulls"), 1u);
  const std::vector<double>& pulls = runs().at(0.02).at("pulls");
  const std::vector<double>& full = runs().at(1.0).at("pulls");
  ASSERT_EQ(pulls.size(), 6u);
  EXPECT_EQ(full, (std::vector<double>{10, 10, 10, 1000, 1000, 1000}));
  for (std::size_t k = 0; k < 6; ++k) {
    const double froude = full[k] * std::pow(0.02, k < 3 ? 3.0 : 4.0);
    EXPECT_LE(pulls[k], full[k]) << k;
    EXPECT_GT(pulls[k], 1.5 * froude) << k;
    EXPECT_LT(pulls[k], 50.0 * froude) << k;
  }
}

}  // namespace froude_scale
