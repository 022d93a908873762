// A whole editor session that builds a tension-leg case from a new one: the
// mooring pages set the lines, types, pretensions, fairleads and outputs, and
// the case is saved from the final page.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "editor/editor_pages.h"
#include "editor/editor_session_fixture.h"
#include "pages/mooring/morfin.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "session/program.h"
#include "support/console_fixture.h"
#include "sysutl/bigendian.h"

namespace {

class TlpSession : public qtest::EditorSessionTest {};

// Word k (from 1) of the saved case file.
std::int32_t saved_word(const std::string& image, int k) {
  const auto* p = reinterpret_cast<const unsigned char*>(image.data()) + 4 * (k - 1);
  return static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                   (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
}
float saved_real(const std::string& image, int k) {
  const std::int32_t w = saved_word(image, k);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

TEST_F(TlpSession, ScriptedAnswersBuildATensionLegCase) {
  std::string s = "C\n";  // a new case
  s += "J2\n";            // page 1: to the general mooring page
  s += "1\n4\n";          // four tendons
  s += "3\n3000\n4\n1\n";  // table range
  s += "6\n3\n";           // pretensions given as line tensions
  s += "7\n1\n1500\n1500\n1500\n1500\n\n";
  s += "10\n100\n";
  s += "\n";                       // page 3
  s += "1\n1\n4\n\n";              // four lines of type 1
  s += "2\n1\n2\n\n";              // two sublines
  s += "3\n1\n100 100 -50\n-100 100 -50\n-100 -100 -50\n100 -100 -50\n\n";
  s += "10\n1\n1\n3\n\n";          // line 3 broken
  s += "\n";                       // page 4
  s += "1\n2\n1\n1\n4\n\n";        // dynamic lines 1 and 4
  s += "6\n4\n";                   // five layers
  s += "J20\n";                    // on to the output options
  s += "7\n16\n22\n1\n1\n2\n\n";   // end point loads, fairlead RAOs, line 2 without inertial correction
  s += "\n";                       // page 21
  s += "13\n3\n";                  // three-hour storm
  s += "L\n1\n";                   // the final page: save and exit
  answers(s);
  ASSERT_EQ(stop_status([] { run_quelda_program(editor_pages()); }), 0) << screen().substr(screen().size() - 2000);
  ASSERT_TRUE(std::filesystem::exists("TLPDAT"));
  const std::string image = qtest::slurp("TLPDAT");
  ASSERT_EQ(image.size(), 4u * kCaseImageWords);
  // Read back by record word (the layout of the case file).
  const TPCM& t = tpcm();
  auto word_of = [&](const void* member) {
    return 1 + static_cast<int>(reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(&t)) / 4;
  };
  EXPECT_EQ(saved_word(image, word_of(&t.NLIN)), 4);
  EXPECT_EQ(saved_word(image, word_of(&t.NLINE[0])), 4);
  EXPECT_EQ(saved_word(image, word_of(&t.NELEM[0])), 2);
  EXPECT_EQ(saved_word(image, word_of(&t.LODTYP)), 2);
  EXPECT_EQ(saved_real(image, word_of(&t.TLOAD())), 3000.0f);
  EXPECT_EQ(saved_real(image, word_of(&t.HMIN())), 1.0f);
  EXPECT_EQ(saved_real(image, word_of(&t.DRAFT())), 100.0f);
  for (int l = 0; l < 4; ++l) EXPECT_EQ(saved_real(image, word_of(&t.HTENS[l])), 1500.0f);
  const float fairleads[4][3] = {{100, 100, -50}, {-100, 100, -50}, {-100, -100, -50}, {100, -100, -50}};
  for (int l = 0; l < 4; ++l)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(saved_real(image, word_of(&t.RFLD[l][c])), fairleads[l][c]);
  EXPECT_EQ(saved_word(image, word_of(&t.NEXCLUDE)), 1);
  EXPECT_EQ(saved_word(image, word_of(&t.IDEXCLUDE1)), 4);
  EXPECT_EQ(saved_word(image, word_of(&t.NDYNEV)), 2);
  EXPECT_EQ(saved_word(image, word_of(&t.IDYNEV[1])), 4);
  EXPECT_EQ(saved_word(image, word_of(&t.NLAYER)), 5);
  EXPECT_EQ(saved_word(image, word_of(&t.GETNODE)), 1);
  EXPECT_EQ(saved_word(image, word_of(&t.LODINR)), 1);
  EXPECT_EQ(saved_word(image, word_of(&t.NEXCLD_I)), 1);
  EXPECT_EQ(saved_word(image, word_of(&t.IDEXCLD1_I)), 2);
  EXPECT_EQ(saved_word(image, word_of(&t.PRNRAO)), 1);
  EXPECT_EQ(saved_real(image, word_of(&t.DURATN)), 3.0f);
  // The echo file holds the five pages as edited.
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  EXPECT_NE(echo.find("  1) Number of mooring lines (1 to 149) ...........     4\r\n"), std::string::npos);
  EXPECT_NE(echo.find(" 10) Excluded (broken) lines ...................... (  1)\r\n"), std::string::npos);
  EXPECT_NE(echo.find(" 13) Storm duration ...............................       3.00 hours"), std::string::npos);
}

}  // namespace
