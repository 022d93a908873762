// The built-in catalogue of mooring line kinds and the property estimates
// made from it for a nominal diameter.  No screen I/O.
//
// Per kind k (1..20; only the offered kinds 1-4, 6-8, 11-16 are shown):
// weight in air per unit length per squared inch of diameter (lbs/ft),
// specific gravity, breaking strength Tb = BC1 * d**BC2 (kips, d in inches)
// and the strain coefficients of the material against T/Tb.  Forces are
// kips or metric tons, weights per length kips/ft or metric tons/m,
// diameters inches or millimetres (NUNTS 1 metric, anything else English).
#pragma once
#include <array>
#include <string_view>

struct LineKind {
  float WIA;
  float SPG;
  float BC1;
  float BC2;
  std::array<float, 3> ELAS;
};

// Kind k, 1..20 (slots never offered hold copies or zeros).
const LineKind& line_kind(int k);
// True for the kinds the catalogue offers.
bool line_kind_offered(int k);
// The catalogue line of an offered kind, as shown.
std::string_view line_kind_label(int k);

// Specific gravity of medium m: 1 air, 2 freshwater, 3 seawater.
float medium_gravity(int m);

// Submerged weight per unit length of kind k in medium m.
float estimate_submerged_weight(int k, int m, float OD, int NUNTS);
// Dry weight per unit length.
float estimate_dry_weight(int k, float OD, int NUNTS);
// Breaking strength in the case's force unit; TBKIPS receives it in kips.
float estimate_breaking_strength(int k, float OD, int NUNTS, float& TBKIPS);
// Compliance coefficients of the case's force unit; returns the breaking
// strength in that unit.
float estimate_compliance(int k, float OD, int NUNTS, float ALPHA[3]);
