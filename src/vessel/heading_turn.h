// The case's environment headings turned into the vessel's frame for a pass
// of the hull at its mean heading, and put back afterwards.
#pragma once

struct TPCM;

// The seven headings a turn changes, as they stood before it (degrees).
struct CaseHeadings {
  float SEAHDG, WAVHDG, CURHDG, WNDHDG, SWLHDG, SWLHDG2, VGLDIR;
};

// Keeps the headings, then turns sea, current, wind, both swells and the
// vessel-glide direction by the vessel heading VESANG (radians); the wave
// heading follows the sea (or, with no sea, the first swell).
CaseHeadings turn_headings_to_vessel(TPCM& t, float VESANG);

// Puts back the headings a turn kept.
void restore_headings(TPCM& t, const CaseHeadings& h);
