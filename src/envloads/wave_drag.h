// The viscous wave drag (the wave absorption force) of the vessel for one
// force component (LCOMP 1 x, 2 y, 3 yaw) and one wave system (IWAVID 1 sea,
// 2 swell, 3 second swell) at the relative wave angle RELANG (radians).
//
// Mean mode (LVARST 0): FOUTD the mean drag force (moment), FOUTR a mean
// reflection force of the drag model.  Slowly varying mode: FOUTD the density
// of the slowly varying drag force at the difference frequency WC (a negative
// WC is replaced by its magnitude), FOUTR the mixed drag-drift density.
#pragma once
#include <span>

namespace envl {
// Cross-spectral matrices by term: (i, j, k) is [k-1][j-1][i-1], i, j the
// force components x, y and k the term 1 BB, 2 RR, 3 WD, 4 BR, 5 WB, 6 WR.
using CrossSpectra = float[6][2][2];

// Members of a semisubmersible-like hull add as fully correlated: the
// combined density is the square of the sum of the members' roots, each
// taken relative to a member's value `base`.  Every member's value carries
// its own constants (section, drag coefficients), so members that differ
// weigh in by what each carries.
//
// The share of a density (never negative): the member statistics can give a
// cross term beyond the bound of its two drag terms far in the spectrum's
// tail, and a member's density below zero then counts as none.
float correlated_share(float density, float base);
// Adds a member's density to the fully correlated sum kept as sum^2 base.
// A base of 0 is none yet: the first positive density becomes it (members
// before it, of no positive density, add nothing).  A density so far above
// the base that the share would overflow (a first member of vanishing
// section or drag coefficient) takes the base's place, the sum rescaled to
// it: sum^2 base keeps its value, the members before adding their vanishing
// shares.
void add_correlated(float density, float& sum, float& base);
// The share of a cross term, which may take either sign: the root of its
// size relative to the base, with the sign of the member's term.  The sum s
// of the shares gives the combined cross term s |s| |base|, the same as the
// square rule when every member's term has the base's sign.
float signed_share(float cross, float base);
// Adds a member's cross term to the sum kept as sum |sum| base, base > 0 the
// size of a member's term: the first nonzero term's size becomes it, and a
// term beyond the overflow bound takes its place as in add_correlated.
void add_signed_correlated(float cross, float& sum, float& base);
// Adds a member's cross term between two factors that carry different
// weights (a drift and a drag), the member's own term being drift_weight
// drag_weight cross: the signed root of the bare term, taken against the
// base as in add_signed_correlated, goes into each factor's sum with that
// factor's weight.  The combined term is drift_sum |drag_sum| base: every
// member's drift meets every member's drag, as when each factor's members
// add as fully correlated, and members of equal weights give the signed
// square of add_signed_correlated.
void add_cross_correlated(float cross, float drift_weight, float drag_weight, float& drift_sum, float& drag_sum,
                          float& base);

// While an instance lives, DRAGF_SEMI calls that differ in LCOMP alone share
// their passes over the members: the first call of a set of arguments (LVARST,
// RELANG, WC, the PSD array, IWAVID, the built-in drift model) makes them and
// the next ones take their sums, bit for bit as if made again.  The member
// passes do not depend on the force component.  The owner runs nothing but
// these calls inside the scope, so the case records the passes read stay as
// they are.  Scopes do not nest.
class ComponentScope {
 public:
  ComponentScope();
  ~ComponentScope();
  ComponentScope(const ComponentScope&) = delete;
  ComponentScope& operator=(const ComponentScope&) = delete;
};
}  // namespace envl

// The entry: SEMI_LIKE hulls to the member model, the others to the
// whole-hull model.
void DRAGF(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD, float& FOUTR,
           int IWAVID);

// Whole-hull drag of ship-like hulls: the current coefficient at the wave
// angle as drag coefficient, the relative-motion drag factors of PASCOM.
void DRAGF_SHIP(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD,
                float& FOUTR, int IWAVID);

// Member drag of semisubmersible-like hulls.  Mean mode leaves FOUTR as it is
// except on the no-drag exits (0).  Spectral mode also fills the cross
// spectra WAV_XSPEC_SEMI (every term) and WDFT_XSPEC_SEMI (term 3); FRSTIM
// clears all four arrays first.  A spectrum without a positive ordinate
// gives FOUTD = FOUTR = 0 and touches no array; an in-line current below
// 1e-4 length units per second counts as none.
void DRAGF_SEMI(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD,
                float& FOUTR, int IWAVID, envl::CrossSpectra& WAV_XSPEC_SEMI, envl::CrossSpectra& WAV_XSPEC_SEMI_CUM,
                envl::CrossSpectra& WDFT_XSPEC_SEMI, envl::CrossSpectra& WDFT_XSPEC_SEMI_CUM, bool FRSTIM);
