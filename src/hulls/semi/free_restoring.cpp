// The restoring of the hull's free modes (see the header for the model).
#include "hulls/semi/free_restoring.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hulls/semi/semi_run.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/vessel_run.h"
#include "vessel/wave_grid.h"

namespace free_restoring {
namespace {

// A restoring that is not finite (tables read beyond their ends) is named
// as such: no finding prints a spelling of a value that is not a number.
std::string restoring_text(float v) {
  return std::isfinite(v) ? qio::without_leading_blanks(qio::fmt_e(v, 14, 3)) : std::string("not a finite number");
}
std::string length_text(float v) { return qio::without_leading_blanks(qio::fmt_f(v, 16, 2)); }

// One free mode: its name, whether the case gives its period, its restoring
// and the tendons' share (work units), and how the hull's share is made.
struct Mode {
  const char* name;
  bool given;
  float restoring, tendons;
  bool rotation;             // roll or pitch (else heave)
  const char* metacentre;    // "KMT (page 7 item 2)", "KML (page 7 item 3)"
  float km;                  // the case's KMT or KML
};

// The line types whose lines give the platform only their hanging weight:
// at zero horizontal tension (the first row of the tables, at the middle
// layer) part of the line lies on the sea floor.  One text line each.
std::vector<std::string> hanging_weight_types(const TPCM& t, const std::string& unit) {
  std::vector<std::string> out;
  const LincomRecord& L = LINCOM;
  if (L.MIDLYR < 1 || L.MIDLYR > lc::kMaxLayers) return out;
  const int ntyp = type_count(t);
  for (int type = 1; type <= ntyp; ++type) {
    bool held = false;
    const int n = std::clamp(t.NLINE[type - 1], 0, lc::kMaxLines);
    for (int k = 1; k <= n && !held; ++k) {
      const int line = t.LINTYP[type - 1][k - 1];
      held = line >= 1 && line <= lc::kMaxLines && L.LINEID[line - 1] <= 1024;
    }
    const float grounded = L.BOTLEN[type - 1][L.MIDLYR - 1][0];
    if (!held || !(grounded > 0.0f)) continue;
    const int ne = element_count(t, type);
    float length = 0.0f;
    for (int e = 0; e < ne; ++e) length += t.SLEN[type - 1][e];
    std::string name = finding::line_type(type);
    name[0] = 'L';
    out.push_back("     " + name + " gives only its hanging weight: at zero horizontal tension " +
                  length_text(grounded) + " " + unit + " of its " + length_text(length) + " " + unit +
                  " lie on the sea floor (subline lengths: page " + finding::subline_sheet(type) + " item 4).");
  }
  return out;
}

}  // namespace
}  // namespace free_restoring

void check_free_restoring(const TPCM& t, const HimemRecord& h, const PascomRecord& pc) {
  if (vessel_run::search_trial()) return;
  namespace fr = free_restoring;
  const bool tendons = tendon_case(t.SIMTYP);
  const fr::Mode modes[] = {
      {"pitch", t.LPTPRD() != 0, h.PRMT, tendons ? pc.PTENDN : 0.0f, true, "KML (page 7 item 3)", t.VKML()},
      {"roll", t.LRLPRD() != 0, h.RRMT, tendons ? pc.RTENDN : 0.0f, true, "KMT (page 7 item 2)", t.VKMT()},
      {"heave", t.LHVPRD() != 0, h.HC, tendons ? pc.HTENDN : 0.0f, false, "", 0.0f},
  };
  const int io = t.EDUNIT;
  const bool metric = t.NUNTS == 1;
  const std::string length = metric ? "m" : "ft";
  // Work units to the case's force x length (or force per length).
  const float dwfac = 1000.0f * wavcom().G / t.DWATR;
  bool fatal = false;
  semi_run::Context& run = semi_run::context();
  for (int k = 0; k < 3; ++k) {
    const fr::Mode& m = modes[k];
    if (m.given) continue;
    const bool negative = !(m.restoring >= 0.0f);
    if (!negative && m.restoring != 0.0f) continue;
    if (!negative && !run.chr_no_restoring[k]) continue;
    const std::string unit = m.rotation ? (metric ? " m.ton*m./radian" : " ft*kip/radian") : (metric ? " m.ton/m" : " k.lb/ft");
    const float total = m.restoring / dwfac, by_tendons = m.tendons / dwfac, by_hull = total - by_tendons;
    std::vector<std::string> lines;
    lines.push_back(std::string(negative ? " ++> FATAL error: " : " ++> Warning: ") + "The platform has no restoring in " +
                    m.name + " (" + fr::restoring_text(total) + unit + ")");
    lines.push_back("     and " +
                    (negative ? std::string("no upright equilibrium")
                              : "no natural " + std::string(m.name) + " period (\"*******\" in the summary)") +
                    ": the hull gives " + fr::restoring_text(by_hull) + ",");
    if (m.rotation) {
      lines.push_back("     with " + std::string(m.metacentre) + " " + fr::length_text(m.km) + " " + length +
                      " and VKG (page 7 item 5) " + fr::length_text(t.VKG()) + " " + length + (tendons ? "," : "."));
    } else {
      lines.push_back("     with its water plane area (page 7 item 7) of " + fr::length_text(t.AWP()) + " square " +
                      length + (tendons ? "," : "."));
    }
    if (tendons) {
      lines.push_back("     and the tendons " + fr::restoring_text(by_tendons) + ".");
      for (std::string& s : fr::hanging_weight_types(t, length)) lines.push_back(std::move(s));
    }
    qio::write_line(io, "");
    for (const std::string& s : lines) qio::write_wrapped(io, s);
    if (negative) {
      fatal = true;
    } else {
      run.chr_no_restoring[k] = false;
    }
  }
  if (fatal) qio::stop_program(qio::kExitError);
}
