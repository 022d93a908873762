#include "hulls/semi/hydrostatic_check.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"

namespace {

// An input and its estimate from the members agree within this part of the
// input; past it the warning names the pair.
constexpr float kAgreement = 0.02f;

// A displacement this many times the members' estimate, or this fraction of
// it, is no hull the members partly model: a displacement typed in other
// units (kilonewtons, kilograms or pounds for tonnes or kips) is 9.8 to 1000
// times off.  A factor typed (5 x the true displacement) is caught at its
// own size: the members' estimate of the true displacement may stand off it
// by as much as the two agree within (a 5 x typo reads 5 / 1.02 to
// 5 / 0.98), so the note starts that much inside the factor on either side.
constexpr float kGrossFactor = 5.0f;

// One estimate against the value given: the given words, the two values,
// and what they compare in which unit.
struct Item {
  bool on;
  const char* text;
  float input, estimate;
  std::string compared;
};

// What a displacement that far off the members' means, after its values.
std::string gross_note(float input, float estimate) {
  if (!(estimate > 0.0f)) return "";
  const float ratio = input / estimate;
  const float large = kGrossFactor / (1.0f + kAgreement), small = 1.0f / (kGrossFactor * (1.0f - kAgreement));
  if (ratio < large && ratio > small) return "";
  char times[32];
  std::snprintf(times, sizeof times, "%.4g", static_cast<double>(ratio));
  return std::string(" The displacement is ") + times +
         " times the estimate: the masses, inertias and periods of the analysis rest on the displacement, its "
         "wave forces on the members, and the two describe no one hull; a displacement typed in other units "
         "(kilograms for tonnes, pounds for kips) gives such a ratio.";
}

}  // namespace

void hydrostatic_discrepancy_check(TPCM& t, const HimemRecord& h, semi_run::Context& run) {
  if (!run.chr_discrepancy) return;
  run.chr_discrepancy = false;
  const int io = t.EDUNIT;
  const float KMTEST = t.GMTEST() + h.EVKG, KMLEST = t.GMLEST() + h.EVKG;
  const std::string len = length_unit(t.NUNTS), area = area_unit(t.NUNTS), force = table_load_unit(t.NUNTS);
  const std::string keel = "In " + len + " above the keel: ";
  const std::string plan = "In " + len + " from the centre of gravity along the vessel's ";
  const std::string pulled = h.EDISPL != t.DISPL() ? " with the slice the pull-down adds" : "";
  const std::string draft = pulled.empty() ? "the draft" : "the draft pulled down";  // the members' waterline
  const float dw = 0.001f * t.DWATR;
  const Item items[] = {
      {h.EVKB != 0.0f && std::fabs(1.0f - t.VCBEST() / h.EVKB) > kAgreement, "vertical center of buoyancy:", h.EVKB,
       t.VCBEST(),
       keel + "the centre of buoyancy of page 7 item 4" + pulled +
           " against that of the volume the members of "
           "page 12 displace below " +
           draft},
      {h.GMT != 0.0f && std::fabs(1.0f - t.GMTEST() / h.GMT) > kAgreement, "transverse metacentric height (KMT):",
       h.EVKMT, KMTEST, keel + "KMT of page 7 item 2" + pulled + " against that of the members of page 12"},
      {h.GML != 0.0f && std::fabs(1.0f - t.GMLEST() / h.GML) > kAgreement, "longitudinal metacentric height (KML):",
       h.EVKML, KMLEST, keel + "KML of page 7 item 3" + pulled + " against that of the members of page 12"},
      {std::fabs(1.0f - t.VOLEST() / h.DELTA) > kAgreement, "displacement:", dw * h.DELTA, dw * t.VOLEST(),
       "In " + force + ": the vessel displacement of page 7 item 1" + pulled +
           " against the weight of the water that the members of page 12 displace below " + draft +
           " (page 7 item 10)"},
      {t.AWP() != 0.0f && std::fabs(1.0f - t.AWPEST() / t.AWP()) > kAgreement, "water plane area:", t.AWP(),
       t.AWPEST(),
       "In " + area +
           ": the water plane area of page 7 item 7 against that of the members of page 12 that cross "
           "the waterline"},
      {std::fabs(t.XCBEST() / h.EDRAFT) > 0.01f, "longitudinal center of buoyancy", 0.0f, t.XCBEST(),
       plan + "x axis: the centre of buoyancy of the members of page 12 lies off it"},
      {std::fabs(t.YCBEST() / h.EDRAFT) > 0.0001f, "transverse center of buoyancy", 0.0f, t.YCBEST(),
       plan + "y axis: the centre of buoyancy of the members of page 12 lies off it"},
      {std::fabs(t.XWPCTR() / h.EDRAFT) > 0.001f, "longitudinal waterplane centroid", 0.0f, t.XWPCTR(),
       plan + "x axis: the centroid of the waterplane of the members of page 12 lies off it"},
      {std::fabs(t.YWPCTR() / h.EDRAFT) > 0.0001f, "transverse waterplane centroid", 0.0f, t.YWPCTR(),
       plan + "y axis: the centroid of the waterplane of the members of page 12 lies off it"},
  };
  bool any = false;
  for (const Item& it : items) any = any || it.on;
  if (any && t.NOWARN == 0) {
    qio::write_line(io, "");
    qio::write_line(io, " ++> WARNING <++");
    qio::write_line(io, "");
    for (const Item& it : items) {
      if (!it.on) continue;
      qio::write_line(io, std::string(" Possible discrepancy in vessel ") + it.text);
      qio::fwrite(io, "(A,ES11.4E2,A,ES11.4E2,A)",
                  {" (Input value, simulation estimated value) = (", it.input, ",", it.estimate, ")"});
      qio::write_wrapped(io,
                         "     " + it.compared + "." + (&it == &items[3] ? gross_note(it.input, it.estimate) : ""));
      qio::write_line(io, "");
    }
    ABORT0(io, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
  }
}
