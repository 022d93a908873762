// The bundled example, saved once a suite by the editor from its answer
// stream, then changed and analysed by the analysis program in a directory
// of its own for each case of the suite.
#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/spawn.h"

namespace app_test {

class ExampleRunTest : public qtest::ConsoleTest {
 protected:
  struct Built {
    std::filesystem::path base;
    std::vector<std::int32_t> example;  // the saved example's words
  };
  static Built& built() {
    static Built b;
    return b;
  }

  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    Built& b = built();
    if (!b.example.empty()) return;
    b.base = fs::temp_directory_path() / ("quelda_example_runs_" + std::to_string(::getpid()));
    const fs::path dir = b.base / "example";
    fs::create_directories(dir);
    if (qtest::run_program_in(QUELDA_EDITOR, dir, fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt") == 0)
      b.example = case_file_words(dir / "TLPDAT");
    std::ofstream(b.base / "empty-input").close();
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(built().base);
    built() = Built{};
  }

  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_FALSE(built().example.empty()) << "the editor did not save the example";
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }

  // The example (or the case of WORDS) changed by CHANGE, analysed in the
  // directory NAME (kept in `dir`): the exit status; standard error in `err`.
  template <class Change>
  int run(const std::string& name, Change change, const std::vector<std::int32_t>* words = nullptr) {
    dir = built().base / name;
    std::filesystem::create_directories(dir);
    load_case_words(words ? *words : built().example);
    change(tpcm());
    write_case_file(dir / "TLPDAT");
    const int status = qtest::run_program_in(QUELDA_RUN, dir, built().base / "empty-input",
                                              (dir / "run.out").string(), (dir / "run.err").string());
    err = qtest::slurp(dir / "run.err");
    return status;
  }

  std::filesystem::path dir;
  std::string err;
};

// The surge stiffness at rest of the tendons of the case record (force per
// length, the case's units), the hand model of a vertical tendon of submerged
// weight w per unstretched length over L0, top tension Tt and anchor tension
// Ta = Tt - w L0, spanning the height h between anchor and fairlead: its
// tension T(s) = Ta + w' s along its stretched length (w' = w L0 / h), a
// small horizontal load H at its top deflects it by
// x = H int ds / T(s) = H h ln(Tt / Ta) / (w L0), so that NLIN such tendons
// hold the platform with k = NLIN w L0 / (h ln(Tt / Ta)), which is sum(T) / L
// to within a part in a thousand.  Tt follows from the geometry: the tendon
// stretches from L0 to h under its mean tension, h = L0 + alpha (Tt L0 -
// w L0^2 / 2).
inline double tendon_surge_stiffness(const TPCM& t) {
  const double L0 = t.SLEN[0][0], w = t.WETWT[0][0], alpha = t.ALPHA[0][0][0];
  const double h = t.ANCHGT[0] - t.DRAFT() + t.RFLD[0][2];
  const double top = ((h - L0) / alpha + 0.5 * w * L0 * L0) / L0;
  const double anchor = top - w * L0;
  return t.NLIN * w * L0 / (h * std::log(top / anchor));
}

// The number after LABEL in section IIb of the mean report MEANOUT (its
// global column); NaN where the label is missing.
inline double iib_value(const std::string& meanout, const std::string& label) {
  const std::size_t at = meanout.find(label, meanout.find("IIb.  Full-Environment Equilibrium Summary"));
  if (at == std::string::npos) return NAN;
  return std::strtod(meanout.c_str() + at + label.size(), nullptr);
}

// The platform of the case record on its tendons, in the case's units (the
// submerged weight per length as the record holds it), from a pretension of
// 1000 as the start.
inline qtest::TendonPlatformModel case_platform(const TPCM& t) {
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

}  // namespace app_test
