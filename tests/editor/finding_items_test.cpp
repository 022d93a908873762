// The page items that the pre-run findings name (the line that ends each
// finding of the vessel, environment, mooring-line and member checks, see
// tests/session/prerun_checks_test.cpp) are the items the editor shows under
// those numbers: each page is driven with the answers that show the items
// (a switch turned on, a value specified), and its screen holds each item's
// number with its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_pages.h"
#include "editor/editor_session_fixture.h"
#include "session/case_record.h"
#include "session/program.h"
#include "session/tlp_case.h"
#include "support/console_fixture.h"

namespace {

struct PageItems {
  const char* name;
  const char* answers;  // from the page's first prompt on
  std::vector<const char*> items;
};

const PageItems kPages[] = {
    {"Site", "J1\n", {" 4) Site water depth"}},
    {"Mooring", "J2\n",
     {"  1) Number of mooring lines", "  2) Number of line types", "  3) Largest horizontal load of line tables",
      "  5) Rows of the line tables", "  6) Mean line profile given by", " 16) Default anchor depth",
      " 17) Anchor depths set per line type"}},
    {"MoreMooring", "J3\n",
     {"  1) Lines of each line type", "  2) Sublines of each line type", "  3) Fairlead coordinates of the lines",
      "  4) Departure angles of the lines", "  5) Mooring moment evaluation centre"}},
    {"Dynamics", "J4\n",
     {"  1) Lines selected for dynamic evaluation", "  6) Vertical interpolation layers",
      "  7) Vertical span of the layers"}},
    {"Sublines", "J5\n",
     {"Page 5A:", "  2) Subline number:", "  4) Subline length", "  7) Dry weight/unit length", "  8) Breaking strength",
      " 12) Compliance coefficient #1", " 14) Compliance coefficient #3", " 20) Type A line numbers"}},
    {"LowFrequencyDamping", "J6\n2\n5\n4\n5\n6\n5\n",
     {"  3) Surge damping (percent of critical)", "  5) Sway damping (percent of critical)",
      "  7) Yaw damping (percent of critical)"}},
    {"Hydrostatics", "J7\n",
     {"  1) Vessel displacement", "  2) Transverse metacentric height (KMT)",
      "  3) Longitudinal metacentric height (KML)", "  5) Vertical center of gravity (VKG)",
      "  7) Vessel water plane area", "  8) Length of vessel at waterline", "  9) Beam of vessel at waterline",
      " 10) Mean vessel draft"}},
    {"Gyradii", "J8\n",
     {"  1) Pitch Gyradius", "  2) Roll Gyradius", "  3) Yaw Gyradius", "  9) Vessel speed",
      " 13) Utilize user-supplied vessel RAO data"}},
    {"PeriodsAndDamping", "J9\n1\n5\n3\n5\n5\n5\n7\n10\n9\n10\n11\n10\n",
     {"  2) Heave damping (percent of critical)", "  4) Pitch damping (percent of critical)",
      "  6) Roll damping (percent of critical)", "  8) Heave period (sec)", " 10) Pitch period (sec)",
      " 12) Roll period (sec)"}},
    // The wave force model, its components, the shadowing factors (item 29
    // on), and the coefficient tables of LOWDAT models (each table the
    // editor opens given its last angle, 180, as the table's rule asks).
    {"LowFrequencyModels", "J10\n2\n1\n2\n2\n180\n\n\n12\n1\n2\n2\n180\n\n\n21\n29\n",
     {" 22) Wave force model", " 22) Head-on Coefficients (Cx)", " 24) Moment Coefficients  (Cz)",
      " 27) Head-on shadowing & geometry factor", " 28) Beam-on shadowing & geometry factor",
      " 29) Use legacy cylinder DFCs", "  5) Specify wind force coefficients",
      " 15) Specify current force coefficients"}},
    {"AuxiliaryForces", "J11\n1\n21\n41\n",
     {"  4) Mean X force component", "  5) Mean Y force component", "  7) Spectral value of force at resonance",
      " 24) Mean X force component", " 25) Mean Y force component", " 27) Spectral value of force at resonance",
      " 44) Mean X force component", " 45) Mean Y force component", " 47) Spectral value of force at resonance"}},
    {"MemberSheet", "J12\n\n",
     {"  1) Member number:  1 of  1", "  4) Member dimensions (Mx,My,Mz)", " 10) (Vx,Vy,Vz) coordinate of member base",
      " 11) Base end termination type", " 12) (Vx,Vy,Vz) coordinate of member top", " 13) Top end termination type",
      " 15) Added mass/moment coefficients"}},
    {"Areas", "J13\n1\n11\n20\n",
     {"  2) Head-on effective drag area", "  5) Beam-on effective drag area", "  8) Wind force enhancement factor",
      " 12) Head-on effective drag area", " 15) Beam-on effective drag area", " 21) Bow shape factor",
      " 26) Variable wave reflection enhancement factor"}},
    {"RegularWaves", "J17\n", {" 1) Number of different periods", " 2) Periods (seconds)", " 4) Wave height"}},
    {"IrregularWaves", "J18\n1\n2\n3\n",
     {"  1) Simulate irregular waves?", "  6) Significant height:", "  7) Spectrum peak period:"}},
    {"Swell", "J19\n1\n21\n",
     {"  1) Simulate swell?", "  6) Swell significant height", "  7) Swell peak period",
      " 26) Swell significant height", " 27) Swell peak period"}},
    {"Outputs1", "J20\n",
     {"  7) Line loads and motions at element end points", " 20) Nonlinear large-amplitude WF line loads",
      " 33) Legacy current-wave drift interaction", " 34) Legacy peak LF motion and load model",
      " 35) No wave absorption damping or excitation"}},
    {"Outputs2", "J21\n", {"  2) Spectral WF line load deviations", " 13) Storm duration"}},
};

class FindingItemsTest : public qtest::EditorSessionTest, public ::testing::WithParamInterface<PageItems> {};

TEST_P(FindingItemsTest, TheItemsNamedAreThePagesOwn) {
  const PageItems& p = GetParam();
  qtest::make_clean_tlp_case(tpcm());
  qtest::write_case_file(tpcm());
  reset_all();
  // Leave without saving (Return at the question on the changes).
  answers(std::string("M\n") + p.answers + "L\n2\n\n");
  ASSERT_EQ(stop_status([] { run_quelda_program(editor_pages()); }), 0) << screen();
  const std::string shown = screen();
  for (const char* item : p.items) EXPECT_NE(shown.find(item), std::string::npos) << item;
}

INSTANTIATE_TEST_SUITE_P(Pages, FindingItemsTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageItems>& info) { return std::string(info.param.name); });

}  // namespace
