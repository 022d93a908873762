// The summary file of the sample case, byte for byte, and the frame's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "summary_fixture.h"

namespace xcltest {
namespace {

namespace fs = std::filesystem;
using S = std::vector<std::string>;

std::string banner_with_heads(const std::string& name) {
  const std::string colons = " " + std::string(42, ':') + "\n";
  return "\n" + colons + " :: Line peak load calculation treatment ::   ==> " + pad(name, 75) + "\n" + colons + "\n" +
         " \t<<Mean>>\t<<LF_RMS>>\t<<WF_RMS>>\t<<WF_Bandwdth>>\t<<WF_SpecPeak>>\t<<WF_Zero_Up>>\t<<Net_RMS>>"
         "\t<<LF_Max>>\t<<LF_Min>>\t<<WF_Max>>\t<<Net_Max>>\t<<Net_Min>>\n" +
         " \n";
}

const S kZeros = {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};

// One pass of the sample; the cells that differ between the upper-bound pass
// and the net-loads pass are given by `upper`.
std::string pass(bool upper) {
  std::string s;
  // Vessel motions.  Gx: storm x extremes 5 and 1, WF RMS 1, peak factor 3.
  s += row("Gx", {"3.00", "0.00", "1.00", "0.0000", "0.00", "1.00", "1.00", "5.00", "1.00", "3.00",
                  upper ? "8.00" : "7.00", upper ? "-2.00" : "-1.00"});
  s += row("Gy", {"4.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "4.00", "4.00", "0.00", "4.00", "4.00"});
  // Gxy: distances 5, sqrt(41) = 6.40, sqrt(17) = 4.12; net +- 3 x 1.
  s += row("Gxy", {"5.00", "0.00", "1.00", "0.0000", "0.00", "0.50", "1.00", "6.40", "4.12", "3.00", "9.40", "1.12"});
  // Gz: heave RMS from the set-down of the horizontal motion, 0.75 x 1.
  s += row("Gz", {"-1.00", "0.00", "0.75", "0.1234", "12.50", "0.00", "0.75", "-0.20", "-0.20", "2.25", "2.05",
                  "-2.45"});
  s += "\n\n";
  // Roll (legacy): heel 0.5 degrees, WF 0.01 rad = 0.57 degrees.
  s += row("Roll", {"0.50", "0.00", "0.57", "0.0000", "0.00", "0.01", "0.57", "0.00", "0.00", "1.72", "2.22",
                    "-1.22"});
  s += row("Pitch", kZeros);
  s += row("Yaw", kZeros);
  s += "\n\n";
  // Vessel forces.
  s += row("VFx", {"10.00", "0.00", "0.67", "0.0000", "0.00", "0.00", "0.67", "14.00", "6.00", upper ? "2.00" : "0.00",
                   upper ? "16.00" : "14.00", "6.00"});
  s += row("VFy", kZeros);
  s += row("VFxy", {"10.00", "0.00", "0.67", "0.0000", "0.00", "0.00", "0.67", "14.00", "6.00", upper ? "2.00" : "0.00",
                    upper ? "16.00" : "15.33", "4.67"});
  s += row("VFz", {"-5.00", "0.00", "0.00", "0.1234", "12.50", "0.00", "0.00", "-5.00", "-5.00", "0.00", "-5.00",
                   "-5.00"});
  s += row("VFz+", {"-50.00", "0.00", "0.00", "0.1234", "12.50", "0.00", "0.00", "-50.00", "-50.00", "0.00", "-50.00",
                    "-50.00"});
  s += row("VMx", kZeros);
  s += row("VMy", kZeros);
  s += row("VMxy", kZeros);
  s += "\n\n";
  // The tendon: LF sigma (3 + 8/2)/2, a linear WF response gives Y1 = 2.
  s += row("Fairlead   1", {"100.00", "3.50", "2.00", "0.1234", "12.50", "0.50", "4.03", "112.00", "90.00",
                            upper ? "5.00" : "7.00", upper ? "117.00" : "115.00", "86.00"},
           true);
  // Relative motions: wind sea sigma 1, k 0.1, crest term 0.45, ZSHIFT 0.1.
  s += "\n\n";
  s += row("RelBow", {"1.10", "0.00", "0.50", "0.0000", "0.00", "0.50", "0.50", "0.30", "0.30", "1.50",
                      upper ? "2.65" : "3.45", upper ? "-0.57" : "0.23"});
  s += row("RelMoon", {"1.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.20", "0.20", "0.00",
                       upper ? "0.20" : "1.00", upper ? "0.20" : "1.00"});
  s += row("RelMoorCentr", {"1.10", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.30", "0.30", "0.00",
                            upper ? "1.20" : "2.00", upper ? "-0.61" : "0.19"});
  s += "\n";
  s += row("Vx-Acc Lo", kZeros);
  s += row("Vy-Acc Lo", kZeros);
  s += row("Vz-Acc Lo", {"0.00", "0.00", "0.20", "0.0000", "0.00", "0.20", "0.20", "0.00", "0.00", "0.60", "0.60",
                         "-0.60"});
  s += "\n";
  s += row("Vx-Acc Hi", kZeros);
  s += row("Vy-Acc Hi", kZeros);
  s += row("Vz-Acc Hi", kZeros);
  s += "\n\n";
  return s;
}

TEST_F(SummaryTest, TheUpperBoundCaseWritesTwoPassesByteForByte) {
  ASSERT_EQ(run(), -1);
  const std::string want = summary_header() + banner_with_heads("Marvane \"upper bound\" algorithm") + pass(true) +
                           banner_with_heads("API \"net loads best estimate\" algorithm") + pass(false);
  EXPECT_EQ(qtest::slurp("XCLDAT.qrpt"), qtest::crlf(want));
  EXPECT_EQ(screen(), "\n >>> Prepping XCLDAT summaries...\n\n");
  EXPECT_FALSE(fs::exists("Node_Motn.qrpt"));
  EXPECT_FALSE(fs::exists("Hinge_Motn.qrpt"));
}

}  // namespace
}  // namespace xcltest
