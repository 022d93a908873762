// Test support of the low-frequency report driver: clean records, a case
// whose report goes to disk, the console bound to strings, and recorders in
// place of the envelope, the yaw moment, the two page bodies of section V
// and the two time-domain exports.  The recorders of LOWPK2 and LOWMODE
// write one line on the report unit, so a page shows where they ran.  The
// pages fixture adds a vessel and puts the report on disk.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "envloads/sines.h"
#include "lfreport/lowlod.h"
#include "lfreport/quasot.h"
#include "lfreport/report_context.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/crlf.h"
#include "sysutl/fmt.h"
#include "vessel/wave_grid.h"

namespace lfr {

struct Pk2Call {
  float stuff14, erg1, eqb, dxmot1, sprngk, fenv, eqloff;
  std::size_t dxmot_size;
  int ldamp, imotn, lowmot, legacy, skip_nm;
  float netarm;
};

struct ExportCall {
  std::string name;
  int waveEnvironID;
  int hide;  // hideTorvandReports during the call
};

class ReportTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_energy();
    reset_low_report();
    reset_sines();
    reset_wave_grid();
    reset_line_tables();
    reset_line_loads();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.NUNTS = 0;
    t.LOWMOT = 1;
    old_ = bind_quasot_services(recorders());
    AnalysisPhases p;
    p.WRITE_KIVRA_ENV_DATA = [this](int& id, int& n, int&, int&) {
      exports.push_back({"WRITE_KIVRA_ENV_DATA", id, tpcm().hideTorvandReports});
      id = 7;
      n = 3;
    };
    p.WRITE_KIVRA_MOOR_DATA = [this](int id, int&, int& m, int& l) {
      exports.push_back({"WRITE_KIVRA_MOOR_DATA", id, tpcm().hideTorvandReports});
      m = 4;
      l = 5;
    };
    install_analysis_phases(p);
  }
  void TearDown() override {
    bind_quasot_services(old_);
    install_analysis_phases(AnalysisPhases{});
    ConsoleTest::TearDown();
  }

  QuasotServices recorders() {
    QuasotServices s;
    s.LOWLOD = [this] {
      ++lowlod_calls;
      qio::fwrite(tpcm().IUNIT, "(' [section VI]')", {});
    };
    s.LOWLOD_QUIET = [this] { ++quiet_calls; };
    s.TORQUE2 = [this](float TNKANG, float& net, float& wind, float& cur, float& wrfl, float& wdrg, float& srfl,
                       float& sdrg, float& srfl2, float& sdrg2, float& a1, float& a2, float& a3, float& dp) {
      ++torque_calls;
      torque_heading = TNKANG;
      net = moments[0], wind = moments[1], cur = moments[2], wrfl = moments[3], wdrg = moments[4];
      srfl = moments[5], sdrg = moments[6], srfl2 = moments[7], sdrg2 = moments[8];
      a1 = moments[9], a2 = moments[10], a3 = moments[11], dp = moments[12];
    };
    s.LOWPK2 = [this](std::span<const float, 51> STUFF, std::span<const float> ERG, float EQB,
                      std::span<const float> DXMOT, float SPRNGK, float FENV, float EQLOFF, int LDAMP, int IMOTN,
                      int LOWMOT, float NETARM, int LEGACY, int SKIP_NM) {
      pk2.push_back({STUFF[13], ERG[0], EQB, DXMOT[0], SPRNGK, FENV, EQLOFF, DXMOT.size(), LDAMP, IMOTN, LOWMOT,
                     LEGACY, SKIP_NM, NETARM});
      qio::fwrite(tpcm().IUNIT, "(' [LOWPK2 mode',I2,' skip',I2,']')", {IMOTN, SKIP_NM});
    };
    s.LOWMODE = [this](std::span<const float, 51> STUFF, std::span<const float, 51> S1, std::span<const float, 51> S2,
                       std::span<const float, 51> S3, int LDAMP, int IMOTN, const std::complex<float> (&V)[3][3]) {
      const EquilbRecord& e = equilb();
      const float* groups[3] = {e.SGSTUF, e.SWSTUF, e.YWSTUF};
      int which = 0;
      for (int k = 0; k < 3; ++k)
        if (STUFF.data() == groups[k]) which = k + 1;
      const bool rest = S1.data() == e.SGSTUF && S2.data() == e.SWSTUF && S3.data() == e.YWSTUF && &V == &e.COMPs_VEC;
      lowmode.push_back({IMOTN, LDAMP, which, rest ? 1 : 0});
      qio::fwrite(tpcm().IUNIT, "(' [LOWMODE mode',I2,']')", {IMOTN});
    };
    return s;
  }

  // Runs the driver and returns the three counters.
  std::vector<int> run() {
    int a = -1, b = -1, c = -1;
    QUASOT(a, b, c);
    return {a, b, c};
  }
  // The report file after the run (closed by the driver).
  std::string report() const { return qtest::slurp("LOWOUT.qrpt"); }

  int lowlod_calls = 0, quiet_calls = 0, torque_calls = 0;
  float torque_heading = 0.0f;
  float moments[13] = {};
  std::vector<Pk2Call> pk2;
  std::vector<std::vector<int>> lowmode;
  std::vector<ExportCall> exports;
  QuasotServices old_;
};

// Number of times NEEDLE occurs in HAY.
inline int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size())) ++n;
  return n;
}

// A six-degree-of-freedom search that stands still at its start state.
inline void stay(const float* X, const float*, float* XVECQ) {
  for (int k = 0; k < 6; ++k) XVECQ[k] = X[k];
}

inline std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

// Page N (from 1) of a disk report: the text after its form-feed line, up to
// the next one.
inline std::string page(const std::string& report, int n) {
  const std::string ff = "\f\r\n";
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    p = report.find(ff, p);
    if (p == std::string::npos) return "<no page " + std::to_string(n) + ">";
    p += ff.size();
  }
  const std::size_t e = report.find(ff, p);
  return report.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

class PagesTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    TPCM& t = tpcm();
    t.DEPTH = 1000.0f;
    t.DWATR = 64.0f;
    wavcom().RHOAIR = 0.0025f;
    wavcom().G = 32.0f;
    t.DISPL() = 50000.0f;
    t.VKMT() = 60.0f;
    t.VKML() = 300.0f;
    t.VKB() = 20.0f;
    t.VKG() = 40.0f;
    t.AWP() = 12000.0f;
    t.XSALM() = -35.0f;
    t.LWL() = 300.0f;
    t.BWL() = 250.0f;
    t.DRAFT() = 80.0f;
    t.DFTPCT() = 100.0f;
    SINES.HOVERD = 12.5f;
  }
  // Runs the report on disk and returns page N.
  std::string report_page(int n) {
    run();
    return page(report(), n);
  }
};

}  // namespace lfr
