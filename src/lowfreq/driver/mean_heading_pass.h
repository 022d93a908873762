// The vessel-motion pass of the slow-drift analysis at the mean heading: the
// line-angle file "LINEANG", the characterization and wave-frequency pass
// with the environment headings turned into the vessel frame, and the RAO
// refresh of the random sea at the mean heading.
#pragma once
#include <functional>

namespace slowdrift {

// The vessel passes the mean-heading pass runs (the program's own by
// default; tests record them).
struct VesselPasses {
  std::function<void()> characterize;  // VESL1
  std::function<void()> wave_pass;     // VESL2
  std::function<void(float TNKANG)> refresh_sea_raos;  // RELRAOUP at relative heading 0, forced
};
VesselPasses program_vessel_passes();

// Writes "LINEANG" on unit 10, as many passes as the wave-frequency
// preparation writes (auxprp::lineang_pass_count): per pass NLIN, then per
// line the direction relative to the heading VESANG (radians, not reduced)
// and the line's fairlead angle from the line tables plus pi/2 (case type
// 17: blended between the layers around the anchor height).
void write_mean_heading_lineang(float VESANG);

// The whole pass; SEAHDG(1), WAVHDG(1), CURHDG, WNDHDG, SWLHDG, SWLHDG2,
// VGLDIR, IPLOTS and NEGSUM are restored afterwards, NSEAHT, NSEAHG, NDIR,
// LFORCE and LODRAO stay 1.
void mean_heading_pass(float VESANG, const VesselPasses& passes);

}  // namespace slowdrift
