/*
 * Turns a jump in the user's wind or current coefficients into the sentence of a finding. For each
 * load the case has on, jump_at forms the attack angle at a given heading, looks for a jump first
 * in the load's coefficient file and then in the case's own table, and words the first one found.
 * The search stops there, so wind is reported ahead of current. An empty string means no cause and
 * drives the choice between the two headings.
 */
#include "analysis/load_jumps.h"

#include <cstdio>

#include "envloads/coefficient_jumps.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"

namespace {

constexpr int kJumpCaseTable = 1, kJumpFile = 2;  // model codes of the selectors

const char* const kComponentNames[3] = {"Cx", "Cy", "Cz"};

// "0.8", "-5", "360": a coefficient or an angle of the finding.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(v));
  return buf;
}

// The components of SELECTOR (fields 1..3) that take model CODE.
void components_of(std::int32_t selector, int code, int unit, bool (&reads)[3]) {
  // Sets all three flags, true or false, so a caller may pass an uninitialised array or one still
  // holding the answer for another code.
  for (int c = 1; c <= 3; ++c) reads[c - 1] = NIBVAL(selector, c, unit) == code;
}

std::string file_text(const char* load, const envl::UserCoefTable& tab, const envl::CoefficientJump& j) {
  std::string name = tab.LASTFILE;
  // Cuts the trailing blanks of the stored name. A name of blanks alone gives npos + 1 = 0, so the
  // whole string is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  const char* c = kComponentNames[j.component - 1];
  return std::string("the ") + load + " load jumps where the platform heads: rows " + std::to_string(j.first) +
         " and " + std::to_string(j.second) + " of " + name + ", at " + number(j.first_angle) + " and " +
         number(j.second_angle) + " degrees, one direction, give a " + c + " of " + number(j.first_value) + " and " +
         number(j.second_value) + ", and no position balances a load that jumps there. The rows of one direction " +
         "must agree";
}

std::string case_table_text(const char* load, int item, const envl::CoefficientJump& j) {
  const char* c = kComponentNames[j.component - 1];
  return std::string("the ") + load + " load jumps where the platform heads: row " + std::to_string(j.first) +
         " of the coefficient table (LOWDAT) on page 10 item " + std::to_string(item) + ", at " +
         number(j.first_angle) + " degrees, gives a " + c + " of " + number(j.first_value) +
         ", which the table's mirror image turns to " + number(j.second_value) +
         " on the other side, and no position balances a load that jumps there. The Cy and Cz of the rows at 0 " +
         "and 180 degrees must be 0";
}

// The cause at the platform's heading VESANG (radians).
std::string jump_at(float VESANG) {
  const TPCM& t = tpcm();
  const LOWCOF& low = lowcof();
  const int unit = t.EDUNIT;
  struct Load {
    bool on;
    const char* name;
    std::int32_t selector;
    float heading;  // degrees, the direction the load travels
    const envl::UserCoefTable& file;
    int item;  // page 10's item of the case table
    std::span<const float, 21> angles, cy, cz;
    int rows;
  };
  const envl::EnvloadsRun& run = envl::envloads_run();
  const Load loads[2] = {
      {t.LWIND == 1, "wind", t.LWBARG(), t.WNDHDG, run.wind, 5, low.UWNANG, low.UWNCY, low.UWNCZ, low.NUWNPT},
      {t.LCURNT == 1, "current", t.LCBARG(), t.CURHDG, run.current, 15, low.UCRANG, low.UCRCY, low.UCRCZ,
       low.NUCRPT},
  };
  for (const Load& l : loads) {
    if (!l.on) continue;
    // The attack angle, as the net force forms it, and the file's heading.
    const float a = l.heading / kDegPerRad - VESANG + kPi;
    // With a load travelling towards 90 degrees and the vessel heading 30, a is 90 - 30 + 180 =
    // 240 degrees. The file lookup below adds another half turn, 420, which is the direction of 60
    // degrees.
    bool reads[3];
    components_of(l.selector, kJumpFile, unit, reads);
    if (const envl::CoefficientJump j = envl::file_jump(l.file, REDRAD(a + kPi), reads); j.found)
      return file_text(l.name, l.file, j);
    // The flags are formed anew, since one load may take some components from the file and others
    // from the case table.
    components_of(l.selector, kJumpCaseTable, unit, reads);
    if (const envl::CoefficientJump j = envl::case_table_jump(l.angles, l.cy, l.cz, l.rows, a, reads); j.found)
      return case_table_text(l.name, l.item, j);
  }
  return "";
}

}  // namespace

std::string coefficient_jump_cause(float SET_OUT, float LAST) {
  // The set-out heading has precedence; LAST is looked at only when no jump was found there.
  const std::string at_set_out = jump_at(SET_OUT);
  return at_set_out.empty() ? jump_at(LAST) : at_set_out;
}
