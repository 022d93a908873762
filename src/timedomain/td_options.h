// The time-domain option set KIVRACOM: the run options of the external
// time-domain simulator KivraDyne, 53 logical, 32 integer and 52 real options,
// each with its default (suffix _D) and its 30-character name (suffix _C).
// The only shared record with initial data: at program start every value is
// 0, every default as in the tables below, every name the option's own name.
//
// Storage: the three value groups FlagArray, IntVarArray, RealVarArray (4-byte
// words; a logical holds 1 or 0), the three default groups and the three name
// groups, in the order of the tables (the options file "KIVRADAT" holds the
// values by position, so the order is part of its format).  The option names
// are accessors onto those arrays: existSquall() is FlagArray[8], its default
// existSquall_D() is DefaultFlagArray[8], its name existSquall_C() is
// FlagNameChars[8].  INIT_R() and INIT_SPEED() view initX..initZ and
// initVx..initVz.  Element k of an array in the tables is index k-1 here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "session/case_record.h"

// X(name, default) in table order.
// clang-format off
#define KIVRA_LOGICALS(X)                                                                                    \
  X(aaLogical, 0) X(allDampingOff, 0) X(allSeedsEqual, 0) X(applyCFPtoLineDamp, 1) X(cQuadLinesMap, 1)     \
  X(eddyIncludesBackgroundCrnt, 1) X(emulationFlag, 0) X(existEddy, 0) X(existSquall, 0)                    \
  X(fasterButLessPrecise, 0) X(forceWDFpositive, 0) X(importWfLineDamp, 1) X(lfWaveVariability, 1)          \
  X(massVariability, 1) X(overRideEddyHeading, 0) X(overRideFullDuration, 0) X(overRideLinePicks, 0)        \
  X(overRideSquallHeading, 0) X(repeatableSequences, 1) X(stillWaterLinearDmpg, 1)                          \
  X(squallIncludesBackgroundWnd, 1) X(tdHullHydroDamping, 1) X(tdLinesHydroDamping, 1)                      \
  X(tdSwayYawDamping, 1) X(virtualLineMassOn, 1) X(waveSeedsEqual, 0) X(showProgress, 1)                    \
  X(saveWFLineStats, 0) X(mmaSupport, 0) X(batchRun, 0) X(lspin, 0) X(maneuvering, 0) X(LLf, 0) X(LLg, 0)   \
  X(LLh, 0) X(LLi, 0) X(LLj, 0) X(LLk, 0) X(LLl, 0) X(LLm, 0) X(LLn, 0) X(LLo, 0) X(LLp, 0) X(LLq, 0)       \
  X(LLr, 0) X(LLs, 0) X(LLt, 0) X(LLu, 0) X(LLv, 0) X(LLw, 0) X(LLx, 0) X(LLy, 0) X(LLz, 0)

#define KIVRA_INTEGERS(X)                                                                                    \
  X(aaInteger, 0) X(nFldReports, 0) X(addDampIndex, 1) X(interpOrder, 3) X(initialCondition, 0) X(DEBUG, 0)  \
  X(batchDataSupress, 0) X(squalProfiles, 0) X(IIc, 0) X(IId, 0) X(IIe, 0) X(IIf, 0) X(IIg, 0) X(IIh, 0)      \
  X(IIi, 0) X(IIj, 0) X(IIk, 0) X(IIl, 0) X(IIm, 0) X(IIn, 0) X(IIo, 0) X(IIp, 0) X(IIq, 0) X(IIr, 0)        \
  X(IIs, 0) X(IIt, 0) X(IIu, 0) X(IIv, 0) X(IIw, 0) X(IIx, 0) X(IIy, 0) X(IIz, 0)

#define KIVRA_REALS(X)                                                                                       \
  X(aaReal, 0.0f) X(initX, 0.0f) X(initY, 0.0f) X(initZ, 0.0f) X(initVx, 0.0f) X(initVy, 0.0f)              \
  X(initVz, 0.0f) X(cfpReduction, 1.0f) X(crntForceMultiplierx, 1.0f) X(crntForceMultipliery, 1.0f)          \
  X(crntForceMultiplierz, 1.0f) X(deltaT, 0.5f) X(eddyHeading, 0.0f) X(fullDuration, 0.0f)                   \
  X(kSwaySofec, 0.0f) X(kYawSofec, 0.0f) X(lineDragFac, 1.0f) X(surgeAMfac, 1.0f) X(swayAMfac, 1.0f)         \
  X(swayCdEnhancement, 1.0f) X(squallHeading, 0.0f) X(windForceMultiplierx, 1.0f)                           \
  X(windForceMultipliery, 1.0f) X(windForceMultiplierz, 1.0f) X(yawAMfac, 1.0f) X(yawCdEnhancement, 1.0f)    \
  X(relSolvTolFac, 1.0f) X(absSolvTolFac, 1.0f) X(RRc, 0.0f) X(RRd, 0.0f) X(RRe, 0.0f) X(RRf, 0.0f)          \
  X(RRg, 0.0f) X(RRh, 0.0f) X(RRi, 0.0f) X(RRj, 0.0f) X(RRk, 0.0f) X(RRl, 0.0f) X(RRm, 0.0f) X(RRn, 0.0f)    \
  X(RRo, 0.0f) X(RRp, 0.0f) X(RRq, 0.0f) X(RRr, 0.0f) X(RRs, 0.0f) X(RRt, 0.0f) X(RRu, 0.0f) X(RRv, 0.0f)    \
  X(RRw, 0.0f) X(RRx, 0.0f) X(RRy, 0.0f) X(RRz, 0.0f)
// clang-format on

inline constexpr int kKivraLogicals = 53;
inline constexpr int kKivraIntegers = 32;
inline constexpr int kKivraReals = 52;
inline constexpr int kKivraNameLength = 30;

namespace kivra_index {
#define KIVRA_ENUM(name, def) name,
enum Logical : int { KIVRA_LOGICALS(KIVRA_ENUM) kLogicalCount };
enum Integer : int { KIVRA_INTEGERS(KIVRA_ENUM) kIntegerCount };
enum Real : int { KIVRA_REALS(KIVRA_ENUM) kRealCount };
#undef KIVRA_ENUM
static_assert(kLogicalCount == kKivraLogicals && kIntegerCount == kKivraIntegers && kRealCount == kKivraReals);
}  // namespace kivra_index

struct KIVRACOM_Record {
  // Values.
  std::int32_t FlagArray[kKivraLogicals];
  std::int32_t IntVarArray[kKivraIntegers];
  float RealVarArray[kKivraReals];
  // Defaults.
  std::int32_t DefaultFlagArray[kKivraLogicals];
  std::int32_t DefaultIntArray[kKivraIntegers];
  float DefaultRealArray[kKivraReals];
  // Names, 30 characters each, blank-padded.
  char FlagNameChars[kKivraLogicals][kKivraNameLength];
  char IntegerNameChars[kKivraIntegers][kKivraNameLength];
  char RealNameChars[kKivraReals][kKivraNameLength];

#define KIVRA_L(name, def)                                                                             \
  std::int32_t& name() { return FlagArray[kivra_index::name]; }                                        \
  std::int32_t& name##_D() { return DefaultFlagArray[kivra_index::name]; }                             \
  std::string_view name##_C() const { return {FlagNameChars[kivra_index::name], kKivraNameLength}; }
#define KIVRA_I(name, def)                                                                             \
  std::int32_t& name() { return IntVarArray[kivra_index::name]; }                                      \
  std::int32_t& name##_D() { return DefaultIntArray[kivra_index::name]; }                              \
  std::string_view name##_C() const { return {IntegerNameChars[kivra_index::name], kKivraNameLength}; }
#define KIVRA_R(name, def)                                                                             \
  float& name() { return RealVarArray[kivra_index::name]; }                                            \
  float& name##_D() { return DefaultRealArray[kivra_index::name]; }                                    \
  std::string_view name##_C() const { return {RealNameChars[kivra_index::name], kKivraNameLength}; }
  KIVRA_LOGICALS(KIVRA_L)
  KIVRA_INTEGERS(KIVRA_I)
  KIVRA_REALS(KIVRA_R)
#undef KIVRA_L
#undef KIVRA_I
#undef KIVRA_R

  std::span<float, 3> INIT_R() { return std::span<float, 3>(&RealVarArray[kivra_index::initX], 3); }
  std::span<float, 3> INIT_SPEED() { return std::span<float, 3>(&RealVarArray[kivra_index::initVx], 3); }
};
static_assert(offsetof(KIVRACOM_Record, IntVarArray) == 4 * 53 && offsetof(KIVRACOM_Record, RealVarArray) == 4 * 85 &&
              offsetof(KIVRACOM_Record, DefaultFlagArray) == 4 * 137 &&
              offsetof(KIVRACOM_Record, FlagNameChars) == 4 * 2 * 137 &&
              offsetof(KIVRACOM_Record, RealNameChars) + 30 * 52 == 4 * 2 * 137 + 30 * 137);

// The one option set of the program.
KIVRACOM_Record& kivracom();
// The option set as at program start (tests and a new run).
void reset_kivracom();

// Resets every option to its default and the time-domain switches of the case
// (SupressSemiDragSpec 1 when LEGDRG is 1, else 0; ForceAllRebuilds 0;
// excursionLimitDiameter 0); overRideLinePicks false; the duration from the
// storm duration DURATNQ (hours: fullDurationHrs; seconds: fullDuration and
// fullDuration_D); nFldReports and nFldReports_D the default count NDYNEVQ, at
// most 39, and that many picks from IDYNEVQ.
void LOAD_DEFAULT_OPTS(int LEGDRG, int NDYNEVQ, std::span<const std::int32_t> IDYNEVQ,
                       std::span<std::int32_t> linePicks, std::int32_t& ForceAllRebuilds,
                       std::int32_t& SupressSemiDragSpec, float DURATNQ, float& excursionLimitDiameter,
                       float& fullDurationHrs);

// True when the counts differ, or any of the first nFldReports picks differs
// from the default pick at the same place.
bool overRideLinePicks_F(std::span<const std::int32_t> linePicks, int nFldReports,
                         std::span<const std::int32_t> defaultPics, int nDefaultFldReports);
// True when the two durations (hours) differ, compared exactly.
bool overRideFullDuration_F(float fullDurationHrs, float DURATNQ);

// The limit of the fairlead report count.
inline constexpr int kFairleadReportLimit = 39;
