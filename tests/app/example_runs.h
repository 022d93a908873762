// The bundled example, saved once a suite by the editor from its answer
// stream, then changed and analysed by the analysis program in a directory
// of its own for each case of the suite.
#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The example without its sea, wind and current, pulled along x by the
// page-11 force PULL (the case's force unit) through its centre of gravity.
inline void pull_in_still_water(TPCM& t, double pull) {
  t.LWIND = 0;
  t.LCURNT = 0;
  t.LRANDM = 0;
  t.LSWELL = 0;
  t.AUXFRC() = 1;
  t.XVFRC() = static_cast<float>(pull);
  t.ZVLOC() = t.VKG();
}

// The x component of a mean environmental force of the low-frequency
// report's equilibrium summary ("Mean (x,y) forces; <label>  (x, y) metric
// tons"); NaN where the label is missing or its field filled.
inline double mean_force_x(const std::string& low, const std::string& label) {
  const std::size_t at = low.find("Mean (x,y) forces; " + label);
  if (at == std::string::npos) return std::nan("");
  const std::size_t open = low.find('(', at + 19 + label.size());
  if (open == std::string::npos || open > low.find('\n', at)) return std::nan("");
  const char* first = low.c_str() + open + 1;
  char* end = nullptr;
  const double x = std::strtod(first, &end);
  return end != first && *end == ',' ? x : std::nan("");  // a filled field is no number
}

// The heights above the keel of the centre of gravity and of the points the
// mean environmental forces act at: the waves' at the waterline (the draft),
// the wind's and the current's at their centroids (case's length unit).
struct MeanLoadHeights {
  double vkg = 0.0, draft = 0.0, wind = 0.0, current = 0.0;
};
inline MeanLoadHeights mean_load_heights(const TPCM& t) { return {t.VKG(), t.DRAFT(), t.ZXWARM(), t.ZXCARM()}; }

// The mean environmental load along x of the low-frequency report LOW on the
// platform (global force, moment about the centre of gravity: the case's
// force and length units): wind, waves, swell and current, each at its
// height above the centre of gravity.
inline std::array<double, 6> mean_environment_load(const std::string& low, const MeanLoadHeights& h) {
  const double wind = mean_force_x(low, "wind:");
  const double waves = mean_force_x(low, "wave reflection:") + mean_force_x(low, "wave drag:") +
                       mean_force_x(low, "swell reflection:") + mean_force_x(low, "swell drag:");
  const double current = mean_force_x(low, "current (vessel):");
  const double my = wind * (h.wind - h.vkg) + waves * (h.draft - h.vkg) + current * (h.current - h.vkg);
  return {wind + waves + current, 0.0, 0.0, 0.0, my, 0.0};
}

// One page of the line dynamics report DYNOUT: its section (7, the line
// endpoint motions and loads; 8, the dynamic and static loads), the line,
// whether note 1 measures the loads at the anchor (else the fairlead), the
// place of note 4 ("specified line's extreme low-frequency offset",
// trailing blanks dropped), the endpoint separation, and per wave period
// its row: period, wave length, wave slope or height, then four amplitudes
// each with its phase (section VII: the two motion components, the
// nonlinear peak and minimum; section VIII: the quasi-static peak and
// minimum, the dynamic peak and minimum).
struct DynoutPage {
  int section = 0, line = 0;
  bool anchor = false;
  std::string at;
  double separation = NAN;
  std::vector<std::array<double, 11>> rows;
};
inline std::vector<DynoutPage> dynout_pages(const std::string& text) {
  std::vector<DynoutPage> pages;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    const bool vii = row.find("VII.  Line Endpoint Motion/Load Data") != std::string::npos;
    if (vii || row.find("VIII. Dynamic/Static Line Load Comparison") != std::string::npos) {
      pages.emplace_back().section = vii ? 7 : 8;
      continue;
    }
    if (pages.empty()) continue;
    DynoutPage& p = pages.back();
    std::size_t at = row.find("Endpoint separation ....");
    if (at != std::string::npos) {
      p.separation = std::strtod(row.c_str() + row.find_first_of("0123456789", at), nullptr);
      continue;
    }
    if (row.find("\"RAOs\" measured at Anchor") != std::string::npos) {
      p.anchor = true;
      continue;
    }
    if ((at = row.find("4) RAOs at ")) != std::string::npos) {
      p.at = row.substr(at + 11);
      p.at.erase(p.at.find_last_not_of(' ') + 1);
      continue;
    }
    if (row.rfind(" >>> Mooring leg # ", 0) == 0) {
      p.line = std::atoi(row.c_str() + 19);
      continue;
    }
    std::replace(row.begin(), row.end(), '/', ' ');
    std::istringstream numbers(row);
    std::array<double, 11> v;
    for (double& x : v) numbers >> x;
    std::string rest;
    if (numbers && !(numbers >> rest)) p.rows.push_back(v);
  }
  return pages;
}

}  // namespace app_test
