// The built-in tanker current databases.
#include "envloads/tanker_current.h"

#include "envloads/sines.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/flags.h"

namespace envl {

namespace current_tables {

const CoefTable CNV105 = {
    {0.003055f, -0.1225f, 0.08303f, 0.08637f, 0.01086f, 0.01682f, -0.0621f, -0.03322f, -0.007458f, -0.02473f,
     -0.01284f},
    {-3.092f, -0.08679f, 0.1204f, -0.08821f, -0.1563f, -0.0261f, -0.1043f, 0.01875f, -0.0381f, 0.0486f, 0.0f},
    {0.08659f, -0.3011f, -0.04214f, -0.09877f, -0.006335f, -0.05473f, 0.008502f, -0.01813f, 0.009729f, -0.003634f,
     0.0f}};
const CoefTable CNV600 = {
    {0.01083f, -0.006491f, 0.01621f, -0.05631f, -0.01387f, -0.03514f, -0.01193f, 0.01145f, 0.00913f, 0.001148f,
     -0.004033f},
    {-0.557f, 0.007396f, 0.03373f, -0.002564f, 0.004258f, 0.000966f, 0.003909f, -2.635e-5f, 0.00329f, 0.001654f, 0.0f},
    {0.01848f, -0.06833f, 0.003034f, -0.002769f, 0.001625f, -0.003839f, 0.0006129f, -0.0005027f, 0.002184f,
     -0.001193f, 0.0f}};
// One cosine column alone, not a full table: it serves just the x force of code 15 in ballast.
const float BLSTMN[11] = {0.006431f, -0.05182f, 4.605e-5f, -0.005927f, 0.0002834f, 0.009199f,
                          0.0003692f, 0.002482f, 0.0009048f, -0.00112f, -0.0001048f};
// The two sine columns end after five harmonics; the zeros fill them up to the common table
// layout.
const CoefTable LCY11 = {
    {0.0937f, -0.033f, -0.0558f, 0.103f, -0.0346f, -0.0508f, -0.0535f, -0.0458f, -0.00268f, -0.0141f, 0.0149f},
    {-2.44f, -0.127f, 0.0477f, -0.0245f, -0.0416f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.111f, -0.27f, -0.0128f, -0.0663f, 0.00702f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}};

}  // namespace current_tables

namespace {

// CYL600 equals CNV600 in every value.
const TankerCurrentTables kBuiltIn = {
    {&current_tables::CNV105, nullptr, nullptr, nullptr, nullptr, &current_tables::CNV600},
    {nullptr, nullptr, nullptr, nullptr, nullptr, &current_tables::CNV600},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    nullptr,
    current_tables::BLSTMN,
    &current_tables::LCY11};

// The set in use for the whole process. It is only pointed to, never owned.
const TankerCurrentTables* g_tables = &kBuiltIn;

// The names, the depths below and the table pointers share one index, so a level added to one must
// be added to the others. The families with five sets use the first five names.
const char* const kOcimfLevels[6] = {"105", "110", "120", "150", "300", "600"};
const char* const kNsmbLevels[6] = {"105", "11", "12", "15", "30", "44"};
// Must stay in ascending order, since the searches take the first depth that is not below the
// ratio.
const float kOcimfDepth[6] = {1.05f, 1.10f, 1.20f, 1.50f, 3.00f, 6.00f};
const float kNsmbDepth[6] = {1.05f, 1.1f, 1.2f, 1.5f, 3.0f, 4.4f};

// Appends the missing entries of one family as runs "A" or "A to B".
void add_missing(std::string& out, const char* family, const char* const* levels, const CoefTable* const* sets,
                 int n) {
  // Neighbouring gaps are joined into one run: with just the first and last of the six CNV sets
  // present the text is "CNV110 to CNV300". A lone gap gives its name without "to".
  int i = 0;
  while (i < n) {
    if (sets[i] != nullptr) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && sets[j + 1] == nullptr) ++j;
    if (!out.empty()) out += ", ";
    out += std::string(family) + levels[i];
    if (j > i) out += std::string(" to ") + family + levels[j];
    i = j + 1;
  }
}

void add_missing_one(std::string& out, const char* name, const void* set) {
  if (set != nullptr) return;
  if (!out.empty()) out += ", ";
  out += name;
}

// Blends the tables for bow types 0 and 1 at the angle last given to TRIGLD. Both pointers are
// dereferenced untested, so the model must have passed tanker_current_complete.
float bow(float b, const CoefTable* T0, const CoefTable* T1, int IXYZ) {
  return INTRPA(b, 0.0f, 1.0f, *T0, *T1, IXYZ);
}

float ocimf(int IXYZ, float BOWTYP, float HOVERD) {
  const TankerCurrentTables& t = *g_tables;
  const float h = HOVERD;
  // Evaluated on demand, so a lookup touches no more than the two levels around the ratio.
  auto level = [&](int k) { return bow(BOWTYP, t.cnv[k], t.cyl[k], IXYZ); };
  if (h <= kOcimfDepth[0]) return level(0);
  for (int k = 1; k < 6; ++k) {
    // A ratio of 1.35 stops at k = 3 and lies midway between 1.20 and 1.50, the depths of levels 2
    // and 3. Below the first depth and above the last the end level is held.
    if (h <= kOcimfDepth[k]) return INTRPB(h, kOcimfDepth[k - 1], kOcimfDepth[k], level(k - 1), level(k));
  }
  return level(5);
}

float nsmb(int CODE, int IXYZ, float LOADED, float BOWTYP, float HOVERD) {
  const TankerCurrentTables& t = *g_tables;
  const float L = LOADED;
  // Multiplying by the loaded percentage turns depth over actual draft into depth over full draft:
  // 40 percent and a HOVERD of 5 give 2.0, between levels 3 and 4.
  const float D = L * 0.01f * HOVERD;
  auto level = [&](int k) -> float {
    if (k < 5) {
      const float FL = bow(BOWTYP, t.lwb[k], t.lnb[k], IXYZ);
      // Code 15 differs from code 4 here alone: its ballast x force is the same column at each of
      // these levels and for both bow types.
      const float FB = (IXYZ == 1 && CODE == 15) ? CCOF(t.blstmn) : bow(BOWTYP, t.bwb[k], t.bnb[k], IXYZ);
      return INTRPB(L, 40.0f, 100.0f, FB, FL);
    }
    // The deepest level of this family has a single ballast table with no split by bow type.
    if (k == 5) {
      const float FL = bow(BOWTYP, t.lwb[5], t.lnb[5], IXYZ);
      const float FB = series(*t.blst44, IXYZ);
      return INTRPB(L, 40.0f, 100.0f, FB, FL);
    }
    const float FL = bow(BOWTYP, t.cnv[5], t.cyl[5], IXYZ);
    // A sine series is right for every component that gets here, because the x force returns
    // before level 6 is asked for.
    const float FB = SCOF((*t.blst44)[IXYZ - 1]);
    return INTRPB(L, 40.0f, 100.0f, FB, FL);
  };
  if (D <= kNsmbDepth[0]) return level(0);
  for (int k = 1; k < 6; ++k) {
    if (D <= kNsmbDepth[k]) return INTRPB(D, kNsmbDepth[k - 1], kNsmbDepth[k], level(k - 1), level(k));
  }
  if (IXYZ == 1) return level(5);
  // Beyond 4.4 the y force and yaw moment pass over to the deep-water tables of the other family,
  // reached at 6.0 and held from there on; the x force stays at level 5.
  if (D <= 6.0f) return INTRPB(D, 4.4f, 6.0f, level(5), level(6));
  return level(6);
}

}  // namespace

// The caller's tables are not copied and must stay alive while they are in use. A null pointer
// brings the built-in set back.
void set_tanker_current_tables(const TankerCurrentTables* tables) { g_tables = tables != nullptr ? tables : &kBuiltIn; }

bool tanker_current_complete(int CODE) {
  const TankerCurrentTables& t = *g_tables;
  auto all = [](const CoefTable* const* sets, int n) {
    for (int i = 0; i < n; ++i) {
      if (sets[i] == nullptr) return false;
    }
    return true;
  };
  if (CODE == 6) return all(t.cnv, 6) && all(t.cyl, 6);
  // The ballast families are checked for five levels, since BLST44 takes the place of the sixth.
  // The deep CNV and CYL sets are needed for the step beyond 4.4.
  if (CODE == 4 || CODE == 15) {
    return all(t.lwb, 6) && all(t.lnb, 6) && all(t.bwb, 5) && all(t.bnb, 5) && t.blst44 != nullptr &&
           t.cnv[5] != nullptr && t.cyl[5] != nullptr && (CODE == 4 || t.blstmn != nullptr);
  }
  if (CODE == 5) return t.lcy11 != nullptr;
  // Other codes do not draw on these tables and count as complete.
  return true;
}

std::string tanker_current_refusal(int CODE) {
  if (tanker_current_complete(CODE)) return {};
  const TankerCurrentTables& t = *g_tables;
  std::string out;
  // The branches must name the same sets that tanker_current_complete tests, or a refused model
  // could come back with an empty text and pass as accepted.
  if (CODE == 6) {
    add_missing(out, "CNV", kOcimfLevels, t.cnv, 6);
    add_missing(out, "CYL", kOcimfLevels, t.cyl, 6);
  } else if (CODE == 4 || CODE == 15) {
    add_missing(out, "LWB", kNsmbLevels, t.lwb, 6);
    add_missing(out, "LNB", kNsmbLevels, t.lnb, 6);
    add_missing(out, "BWB", kNsmbLevels, t.bwb, 5);
    add_missing(out, "BNB", kNsmbLevels, t.bnb, 5);
    add_missing_one(out, "BLST44", t.blst44);
    add_missing_one(out, "CNV600", t.cnv[5]);
    add_missing_one(out, "CYL600", t.cyl[5]);
    if (CODE == 15) add_missing_one(out, "BLSTMN", t.blstmn);
  } else if (CODE == 5) {
    add_missing_one(out, "LCY11", t.lcy11);
  }
  return out;
}

const char* current_model_name(int CODE) {
  switch (CODE) {
    case 1: return "User-Specified LOWDAT";
    case 2: return "User-Specified CRNTCOFS.txt";
    case 3: return "Barge (Marvane)";
    case 4: return "NSMB Tanker '91";
    case 5: return "Extreme Cylindrical Bow '91";
    case 6: return "OCIMF Tanker '77";
    case 7: return "Cylindrical Vessel";
    case 15: return "NSMB Tanker '91";
    default: return "";
  }
}

void check_current_models(std::int32_t LCBARG, int IOSCRN) {
  static const char* const kComponent[3] = {"x force", "y force", "yaw moment"};
  for (int k = 1; k <= 3; ++k) {
    // LCBARG packs one model code per component, so the three components can use different models.
    // The first one that lacks a set ends the program, and a normal return means that all three
    // can be evaluated.
    const int code = NIBVAL(LCBARG, k, IOSCRN);
    const std::string lacking = tanker_current_refusal(code);
    if (lacking.empty()) continue;
    // The finding names the page and the item, as the range checks do.
    qio::write_line(IOSCRN, "");
    qio::write_wrapped(IOSCRN, " ++> Fatal Warning: Current force model (LCBARG) on page 10 is " +
                                   std::to_string(code) + ", \"" + current_model_name(code) + "\", for the " +
                                   kComponent[k - 1] + ";");
    qio::write_wrapped(IOSCRN, "     it must be a model this edition can evaluate: it lacks the coefficient sets " +
                                   lacking + ".");
    qio::stop_program(qio::kExitError);
  }
}

float tanker_current(int CODE, int IXYZ, float LOADED, float BOWTYP, float HOVERD, float LWL, float BWL) {
  float value = 0.0f;
  if (CODE == 6) {
    value = ocimf(IXYZ, BOWTYP, HOVERD);
  } else if (CODE == 4 || CODE == 15) {
    value = nsmb(CODE, IXYZ, LOADED, BOWTYP, HOVERD);
  } else {
    // Every code other than 4, 6 and 15 ends up here, so the caller must send only code 5 besides
    // those. TRIGLD for the current angle must have run before.
    value = series(*g_tables->lcy11, IXYZ);
  }
  // The x coefficient alone is rescaled by length over beam: 300 by 50 multiplies it by 6.
  if (IXYZ == 1) value = value * (LWL / BWL);
  return value;
}

}  // namespace envl
