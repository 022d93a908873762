// The built-in tanker current databases: "OCIMF Tanker '77" (model code 6),
// "NSMB Tanker '91" (code 4, and code 15 with the mean 40 %-load x curve) and
// "Extreme Cylindrical Bow '91" (code 5).  Each condition (water depth over
// draft, load, bow shape) has one 11 x 3 coefficient table; a coefficient is
// interpolated linearly between conditions (no clamping) and every x result is
// scaled by LWL/BWL.
//
// The tables are reached through a table set.  This edition carries the sets
// CNV105, CNV600 (= CYL600), BLSTMN and LCY11; a model whose sets are not all
// present is refused: tanker_current_refusal() names what is lacking, and
// check_current_models() stops the run on it.  Tests install complete sets of
// their own with set_tanker_current_tables().
#pragma once
#include <cstdint>
#include <string>

#include "envloads/harmonics.h"

namespace envl {

struct TankerCurrentTables {
  // OCIMF '77, depth over draft 1.05, 1.10, 1.20, 1.50, 3.00, 6.00.
  const CoefTable* cnv[6];  // conventional bow
  const CoefTable* cyl[6];  // cylindrical bow
  // NSMB '91, 100 % load, depth over loaded draft 1.05, 1.1, 1.2, 1.5, 3.0, 4.4.
  const CoefTable* lwb[6];  // bow with bulb
  const CoefTable* lnb[6];  // cylindrical bow without bulb
  // NSMB '91, 40 % load, depths 1.05 .. 3.0.
  const CoefTable* bwb[5];
  const CoefTable* bnb[5];
  const CoefTable* blst44;  // 40 % load, both bows, depth 4.4 (and 6.0)
  const float* blstmn;      // mean 40 % x curve, a0..a10
  const CoefTable* lcy11;   // loaded cylindrical bow, depth 1.1
};

// Installs a table set (nullptr restores the built-in one).
void set_tanker_current_tables(const TankerCurrentTables* tables);

// True when current model CODE can be evaluated with the set in use (codes
// other than 4, 5, 6 and 15 need no set).
bool tanker_current_complete(int CODE);

// Empty when current model CODE can be evaluated with the set in use;
// otherwise the names of the sets it lacks ("CNV110 to CNV300, CYL105 to
// CYL300").  Codes other than 4, 5, 6 and 15 need no set.
std::string tanker_current_refusal(int CODE);

// The name the editor shows for a current model code ("" for none).
const char* current_model_name(int CODE);

// The pre-run check of a current selector word (LCBARG): a field naming a
// built-in tanker model that this edition cannot evaluate writes a fatal
// finding that names the item and its page (" ++> Fatal Warning: Current
// force model (LCBARG) on page 10 is ..."), the model and the sets it lacks,
// and stops (status 1).
void check_current_models(std::int32_t LCBARG, int IOSCRN);

// The coefficient of component IXYZ by tanker model CODE (4, 5, 6 or 15) for
// the harmonics in SINES; the set in use must hold what the model needs.
float tanker_current(int CODE, int IXYZ, float LOADED, float BOWTYP, float HOVERD, float LWL, float BWL);

namespace current_tables {
extern const CoefTable CNV105, CNV600, LCY11;
extern const float BLSTMN[11];
}  // namespace current_tables

}  // namespace envl
