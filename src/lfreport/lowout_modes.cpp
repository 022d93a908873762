// Sections Va and Vb (normal-mode presentation of a single-point mooring) or
// section V (one page per mode) of the low-frequency report, with the roll
// and pitch pages of a spar.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "lfreport/lowout_sections.h"
#include "lfreport/quasot.h"
#include "linestatics/lines_left.h"
#include "lowfreq/energy.h"
#include "lowfreq/qdynam_context.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

using Group = std::span<const float, 51>;

constexpr const char* kTitleV = "(1X,'*******     V.  LOW-FREQUENCY SINGLE-AMPLITUDE ','DYNAMICS SUMMARY    *******',/)";

// A mode label: an empty line, the label in 78 characters, an empty line.
void mode_label(int u, std::string TMPLAB) {
  TMPLAB.resize(78, ' ');
  qio::fwrite(u, "(/,1X,A,/)", {TMPLAB});
}

// The lines that hang slack at the mean position, whose line damping the
// modes leave out (the transcript's warning gives why): a note on the first
// page of the section, before its first mode.
void slack_note(int u) {
  const QdynamContext& q = qdynam_context();
  if (q.NSLACK <= 0) return;
  const std::vector<int> slack(q.SLACK, q.SLACK + std::min(q.NSLACK, 150));
  const bool one = slack.size() == 1;
  qio::write_wrapped(u, " >>> " + lstage::tendons_and_lines(slack) + (one ? " hangs" : " hang") +
                            " slack at the mean position: the line damping of every mode below (wave-frequency "
                            "line motions, square-law line damping) leaves " +
                            (one ? "it" : "them") + " out.");
  qio::write_line(u, "");
}

// The arguments of one LOWPK2 block besides LOWMOT, NETARM and LEGACY.
struct Block {
  Group STUFF;
  std::span<const float> ERG;
  float EQB;
  std::span<const float> DXMOT;
  float SPRNGK, FENV, EQLOFF;
  int LDAMP, IMOTN;
};

void block(const LowReportContext& c, const Block& b, bool SKIP_NM) {
  const TPCM& t = tpcm();
  quasot_services().LOWPK2(b.STUFF, b.ERG, b.EQB, b.DXMOT, b.SPRNGK, b.FENV, b.EQLOFF, b.LDAMP, b.IMOTN, t.LOWMOT,
                           equilb().NETARM, c.LEGACY ? 1 : 0, SKIP_NM ? 1 : 0);
}

// The blocks of the three coupled modes.  The first one's step and load
// differ between a single-point mooring (offset table, total force at the
// most stable root) and a spread mooring.
Block surge_block(bool single_point, float EQLOFF) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  if (single_point) {
    // The total force at the most stable root (none when no root is marked).
    const float force = e.ISTAB >= 1 && e.ISTAB <= 30 ? e.FTOT[e.ISTAB - 1] : 0.0f;
    return {Group(e.SGSTUF), g.PENFUN, g.EQBSRG, std::span<const float>(e.OFFSET), g.SPRNGX_L, force, EQLOFF,
            t.LSGLFD(), 1};
  }
  return {Group(e.SGSTUF), g.PENFUN, g.EQBSRG, std::span<const float>(&g.DXSRG, 1), g.SPRNGX_L, e.FXENV, EQLOFF,
          t.LSGLFD(), 1};
}

Block sway_block() {
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  return {Group(e.SWSTUF), g.SWYERG, g.EQBSWY, std::span<const float>(&g.DYSWY, 1), g.SPRNGY_L, e.FYENV, g.SWYOFF,
          tpcm().LSWLFD(), 2};
}

Block yaw_block() {
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  return {Group(e.YWSTUF), g.YAWERG, g.EQBYAW, std::span<const float>(&g.DZYAW, 1), g.SPRNGZ_L, e.TZENV, g.YAWOFF,
          tpcm().LYWLFD(), 3};
}

// Va and Vb; false for a back answer.
bool normal_mode_pages(const LowReportContext& c) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const int u = t.IUNIT;
  qio::fwrite(u, "(1X,'**********        Va. LOW-FREQUENCY NORMAL MODE',' PROPERTIES      **********',/)", {});
  qio::fwrite(u, "(1X,A)", {"Note: Modal summaries are provided for *qualitative* purposes only."});
  qio::fwrite(u, "(1X,A)", {"      For quantitative assessments use low-frequency motions and spectra."});
  LINES(u, 1);
  static constexpr const char* kMode[3] = {
      "High-energy lateral mode, usually dominated by motion parallel to mean offset",
      "Low Sway-Yaw mode (relatively long period, low energy)",
      "High Sway-Yaw mode (relatively short period, high energy)"};
  const Group groups[3] = {Group(e.SGSTUF), Group(e.SWSTUF), Group(e.YWSTUF)};
  for (int k = 1; k <= 3; ++k) {
    qio::fwrite(u, "(' >>> Mode #',I1,': ',A,/)", {k, kMode[k - 1]});
    quasot_services().LOWMODE(groups[k - 1], groups[0], groups[1], groups[2], t.LSGLFD(), k, e.COMPs_VEC);
  }
  if (!report_page_end()) return false;

  report_page_start();
  qio::fwrite(u, "(1X,'*******    Vb.  LOW-FREQUENCY SINGLE-AMPLITUDE ','DYNAMICS SUMMARY    *******',/)", {});
  slack_note(u);
  mode_label(u, ">>> MOORING CENTROID MOTIONS PARALLEL TO MEAN OFFSET");
  block(c, surge_block(true, ergcom().SRGOFF), true);
  mode_label(u, ">>> MOORING CENTROID MOTIONS ORTHOGONAL TO MEAN OFFSET");
  block(c, sway_block(), true);
  mode_label(u, ">>> YAW");
  block(c, yaw_block(), true);
  return report_page_end();
}

// The three pages of section V; false for a back answer.
bool per_mode_pages(const LowReportContext& c) {
  const TPCM& t = tpcm();
  const int u = t.IUNIT;
  const bool single_point = t.LSPM() != 0;
  static constexpr const char* kLabels[3][3] = {
      {"High-energy mode, dominated by mooring centroid motion parallel to mean offset",
       "Low Sway-Yaw mode (relatively long period, low energy)",
       "High Sway-Yaw mode (relatively short period, high energy)"},
      {"Approximate Surge normal mode:", "Approximate Sway normal mode:", "Yaw normal mode:"},
      {"High lateral mode (motion roughly parallel to mean offset):",
       "Low lateral mode (motion roughly orthogonal to mean offset):", "Yaw normal mode:"}};
  const int set = single_point ? 0 : (c.LEGACY ? 1 : 2);
  const Block blocks[3] = {surge_block(single_point, single_point ? ergcom().REQLIB : ergcom().SRGOFF),
                           sway_block(), yaw_block()};
  for (int k = 1; k <= 3; ++k) {
    if (k > 1) report_page_start();
    qio::fwrite(u, kTitleV, {});
    if (k == 1) slack_note(u);
    mode_label(u, kLabels[set][k - 1]);
    block(c, blocks[k - 1], false);
    if (!report_page_end()) return false;
  }
  return true;
}

// The roll and pitch pages of a spar; false for a back answer.
bool spar_pages(const LowReportContext& c) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  const int u = t.IUNIT;
  float ROLTMP = g.ROLOFF, PITTMP = g.PITOFF;
  std::string roll = "Approximate Roll normal mode:";
  std::string pitch = "Approximate Pitch normal mode:";
  if (!c.LEGACY) {
    ROT2D(ROLTMP, PITTMP, -e.VESANG - e.MODE_ROT_ANG);
    roll = "\"Low\" pitch/roll angular mode (angular motions about mean offset vector):";
    pitch = "\"High\" pitch/roll angular mode (angular motions confined to mean offset plane):";
  }
  const std::span<const float> step(&g.DXSRG, 1);
  const Block blocks[2] = {
      {Group(e.RLSTUF), g.PENFUN, g.EQBSRG, step, g.SPRNGR, e.FXENV, ROLTMP, t.LRLDMP(), 4},
      {Group(e.PTSTUF), g.PENFUN, g.EQBSRG, step, g.SPRNGP, e.FXENV, PITTMP, t.LPTDMP(), 5}};
  const std::string* labels[2] = {&roll, &pitch};
  for (int k = 0; k < 2; ++k) {
    report_page_start();
    qio::fwrite(u, kTitleV, {});
    mode_label(u, *labels[k]);
    block(c, blocks[k], false);
    if (!report_page_end()) return false;
  }
  return true;
}

}  // namespace

bool write_section_five(const LowReportContext& c) {
  const TPCM& t = tpcm();
  report_page_start();
  const bool ok = (t.LSPM() != 0 && c.NOT_LEGACY) ? normal_mode_pages(c) : per_mode_pages(c);
  if (!ok) return false;
  if (t.SIMTYP == 17) return spar_pages(c);
  return true;
}
