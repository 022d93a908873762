// Where the line dynamics' wave-frequency tension of a tendon leaves the
// range its one sag mode holds, and the warning that names those tendons.
//
// The kernel (DYNCOD) splits a line's extension along itself into its
// stretch and the change of its sag, one mode of the line's mass moving in
// its quasi-static shape.  Its tension differs from the tendon's stretch
// alone (the elastic stiffness KELAS times the extension) only through that
// mode: by the factor |KRAT - mu| / |1 + KRAT - mu|, KRAT the sag's
// stiffness and mu the line's inertia at the wave frequency, each over
// KELAS, drag aside.  A taut tendon's sag is thousands of times stiffer than
// its stretch and the two stand within a percent; a tendon whose weight is
// a large part of its tension has a sag as soft as its stretch and
// transverse modes below the wave frequency, none of which is that one mode,
// and a model of its own (a lumped line) keeps near the stretch where the
// kernel does not (docs/design/tendon-wave-loads.md).  So a tendon whose
// kernel tension stands more than kWaveTensionBand from its stretch alone is
// outside what the one sag mode holds: the sag mode then moves the answer by
// more than that.  The numbers stay the kernel's; the warning says where
// and how far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "linestatics/line_strength.h"

namespace ldyn {

// The share of a tendon's stretch-alone tension by which the kernel's may
// stand from it, either way, within the one sag mode's range.
inline constexpr double kWaveTensionBand = 0.10;

// Whether the kernel's tension KERNEL stands outside the band about the
// stretch-alone tension STRETCH (both force units, STRETCH above zero).
bool outside_sag_mode(float KERNEL, float STRETCH);

// What the gathering keeps of a tendon: the kernel's tension and the stretch
// alone there (force units), the line type, and the pose (its number).
struct WaveTensionPoint {
  float kernel = 0.0f;
  float stretch = 0.0f;
  int type = 0;
  int pose = 0;
  bool on = false;
};

// The storm-extreme wave-frequency tensions of the tendons of one report:
// per tendon the pose where the kernel stands farthest from its stretch
// alone, when that is outside the band.  Fixed storage; noting allocates
// nothing.
class WaveTensionRange : public lstrength::PerLine<WaveTensionPoint> {
 public:
  // Starts gathering (forgets every line and pose).
  void open();
  // Notes line LINE (1..150) at pose POSE (1..13) named LABEL (the report's
  // words for it; trailing blanks dropped): the kernel's top tensions of the
  // stretching and the slackening half-cycle and the stretch-alone tension
  // (force units).  Kept when a gathering is open, the line is one the
  // analysis keeps and is called a tendon (lstage::called_tendon), STRETCH is
  // above zero, the kernel's tension farther from it (either half-cycle's)
  // is outside the band and farther than what the line holds.
  void note(int LINE, int POSE, std::string_view LABEL, float PLUS, float MINUS, float STRETCH);
  // The warning, wrapped at 80 columns: an empty line; " ++> Warning: ", how
  // many tendons carry storm-extreme wave-frequency tensions more than the
  // band from their stretch alone in WHERE, why, that the reports keep the
  // kernel's tensions; per tendon, in line order, its number and type
  // letter, the kernel's tension, its ratio to the stretch alone, the
  // stretch alone and the pose; the items that set the pretension
  // ("Subline lengths (the pretension): page 5A item 4."); an empty line.
  // Empty when no tendon is kept.
  std::vector<std::string> warning(const std::string& WHERE) const;
  // Writes the warning on the transcript (the screen unit EDUNIT), when
  // there is one, and stops gathering.
  void close(const std::string& WHERE);
  bool is_open() const { return open_; }

 private:
  bool open_ = false;
  char labels_[14][52] = {};
};

// The run's gathering (run_context.h).
WaveTensionRange& wave_tension_range();

}  // namespace ldyn
