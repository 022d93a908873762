// Test support: a phase table of recording fakes.  Every entry appends one
// line to `calls`: the phase name, then in parentheses the arguments that
// tell the roads apart (arrays named by the record member they are, labels
// with their trailing blanks cut).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/phase_table.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace qtest {

// Name of the record array a span points at.
inline std::string array_name(const float* p) {
  // Spans are told apart by address, not contents, so only a span that begins exactly at the start
  // of an array gets its name; one that begins further in falls through to "?".
  if (p == LINCOM.RANCP) return "RANCP";
  if (p == LINCOM.ZANCP) return "ZANCP";
  if (p == LINCOM.RANC) return "RANC";
  if (p == LINCOM.ZANC) return "ZANC";
  if (p == LINCOM.ANGDPP) return "ANGDPP";
  if (p == tpcm().ANGDEP) return "ANGDEP";
  // The record index k is zero-based and the printed name one-based: k = 0 gives "REXTRM1", k = 5
  // "REXTRM6".
  for (int k = 0; k < 6; ++k) {
    if (p == LINCOM.REXTRM[0][k]) return "REXTRM" + std::to_string(k + 1);
    if (p == LINCOM.ZEXTRM[0][k]) return "ZEXTRM" + std::to_string(k + 1);
    if (p == LINCOM.AEXTRM[0][k]) return "AEXTRM" + std::to_string(k + 1);
  }
  return "?";
}

inline std::string trimmed(std::string_view s) {
  // The count is unsigned, so n > 0 must be tested before s[n - 1]; an all-blank label ends as an
  // empty string.
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

// The table's entries hold a pointer to this recorder, so it must outlive the table and stay at
// the same address while the table is in use.
struct PhaseRecorder {
  std::vector<std::string> calls;
  // Hooks run inside a fake after it has recorded its call.
  std::function<void()> on_qstat, on_vesl1, on_auxprp;
  int quasot_counters[3] = {0, 0, 0};  // nAgnSpecSecs, mapMakeSecs, linDampSecs
  std::vector<KivraDeckArgs> decks;
  std::vector<std::array<float, 3>> positions;  // vessel positions passed to AUXPRP

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    // An entry without parentheses makes find return npos, and substr then keeps the whole line.
    for (const auto& c : calls) out.push_back(c.substr(0, c.find('(')));
    return out;
  }

  AnalysisPhases table() {
    AnalysisPhases p;
    // Only the pointer to the name is captured, so the text must outlive the table, as a string
    // literal does.
    auto simple = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    p.MRSTAT = simple("MRSTAT");
    p.QSTAT = [this] {
      calls.push_back("QSTAT");
      // The hook is looked up when the phase runs, so a test may set it after table(); an unset
      // one is skipped, since calling an empty std::function throws.
      if (on_qstat) on_qstat();
    };
    p.VESL1 = [this] {
      const TPCM& t = tpcm();
      // Both values are read from the shared record at the moment of the call, before the hook can
      // change them.
      calls.push_back("VESL1(NEGSUM " + std::to_string(t.NEGSUM) + ",MORFBK " + std::to_string(t.MORFBK()) + ")");
      if (on_vesl1) on_vesl1();
    };
    p.LINDRV = [this](LineValues r, LineValues z) {
      calls.push_back("LINDRV(" + array_name(r.data()) + "," + array_name(z.data()) + ")");
    };
    p.QDYNAM = simple("QDYNAM");
    p.QUASOT = [this](int& a, int& m, int& l) {
      calls.push_back("QUASOT");
      a = quasot_counters[0];
      m = quasot_counters[1];
      l = quasot_counters[2];
    };
    p.AUXPRP = [this](LineValues r, LineValues a, LineValues z, int vesdat, VesselPosition at) {
      // The angles come second here but third in DYNLIN, each following its own parameter order.
      calls.push_back("AUXPRP(" + array_name(r.data()) + "," + array_name(a.data()) + "," + array_name(z.data()) +
                      "," + std::to_string(vesdat) + ")");
      positions.push_back({at[0], at[1], at[2]});
      if (on_auxprp) on_auxprp();
    };
    p.DYNLIN = [this](LineValues r, LineValues z, LineValues a, int net, std::string_view label, int unit,
                      VesselPosition, int k) {
      calls.push_back("DYNLIN(" + array_name(r.data()) + "," + array_name(z.data()) + "," + array_name(a.data()) +
                      "," + std::to_string(net) + "," + trimmed(label) + "," + std::to_string(unit) + "," +
                      std::to_string(k) + ",PRNRAO " + std::to_string(tpcm().PRNRAO) + ")");
    };
    p.RANLIN = [this](LineValues r, LineValues z, int unit, std::string_view label, VesselPosition, int flag,
                      int k) {
      calls.push_back("RANLIN(" + array_name(r.data()) + "," + array_name(z.data()) + "," + std::to_string(unit) +
                      "," + trimmed(label) + "," + std::to_string(flag) + "," + std::to_string(k) + ")");
    };
    p.RELRAOUP = [this](float, float, int, int, int) { calls.push_back("RELRAOUP"); };
    p.snapshot_sequence = [this](bool report, bool table) {
      // A false flag is written as "-", so report without table reads "SNAPSHOTS(report,-)".
      calls.push_back(std::string("SNAPSHOTS(") + (report ? "report" : "-") + "," + (table ? "table" : "-") + ")");
    };
    p.WRTXCL = simple("WRTXCL");
    p.InitVesselAndWaves = simple("InitVesselAndWaves");
    p.GRPSPD = [this](std::span<const float> psd, int comp, float, int& peak, int system) {
      // The system is written before the component, the reverse of the parameter order.
      calls.push_back("GRPSPD(" + std::to_string(system) + "," + std::to_string(comp) + ")");
      peak = system;
      // With a first ordinate of 2 and component 3 the result is 3.5, so components sharing a
      // spectrum stay distinguishable; the span must not be empty.
      return psd[0] + 0.5f * static_cast<float>(comp);  // a test sets the first ordinate of each spectrum
    };
    p.COFLD = simple("COFLD");
    p.WRITE_KIVRA_DATA = [this](const KivraDeckArgs& d) {
      calls.push_back("WRITE_KIVRA_DATA");
      decks.push_back(d);
    };
    p.WRITE_KIVRA_ENV_DATA = [this](int& id, int&, int&, int&) {
      // Only the id is recorded, and all four references are left as the caller set them.
      calls.push_back("WRITE_KIVRA_ENV_DATA(" + std::to_string(id) + ")");
    };
    p.WRITE_KIVRA_MOOR_DATA = [this](int, int&, int&, int&) { calls.push_back("WRITE_KIVRA_MOOR_DATA"); };
    p.WRITE_KIVRA_VESL_DATA = [this](float) { calls.push_back("WRITE_KIVRA_VESL_DATA"); };
    return p;
  }
};

}  // namespace qtest
