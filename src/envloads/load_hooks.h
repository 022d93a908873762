// What the environmental loads reach in other subsystems through a binding
// made by the program: the refresh of the vessel's wave-frequency motions
// for a heading (RELRAOUP of the vessel motions, bound by default) and the
// peak search of a spectrum (PSDPEK of the slow-drift dynamics, which lies
// above this library and is bound beside the program's main).
#pragma once
#include <span>

namespace envl {

using MotionRefresh = void (*)(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO);
using SpectrumPeak = void (*)(std::span<const float> PSD, std::span<const float> W, float& PSDPK, float& TPEAK,
                              int& IFIRST, int& ILAST, bool GETHALF, int& IHALFP, int& IHALFM);

// Each binds FN and returns what was bound before.
MotionRefresh bind_motion_refresh(MotionRefresh fn);
SpectrumPeak bind_spectrum_peak(SpectrumPeak fn);

// The bound procedures; an unbound peak search is an internal error.
void refresh_motions(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO);
void spectrum_peak(std::span<const float> PSD, std::span<const float> W, float& PSDPK, float& TPEAK, int& IFIRST,
                   int& ILAST, bool GETHALF, int& IHALFP, int& IHALFM);

}  // namespace envl
