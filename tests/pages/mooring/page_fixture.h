// Test support of the mooring editor pages: a fresh case record with the
// record's capacities, the console bound to strings, and golden screens.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "pages/mooring/line_help.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace qtest {

class PageTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_help();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.MAXTYP = 149;
    t.MAXELM = 25;
    t.SIMTYP = 14;
    t.NLIN = 12;
  }
  void TearDown() override {
    reset_case_record();
    reset_line_help();
    ConsoleTest::TearDown();
  }
  static TPCM& rec() { return tpcm(); }
  // The golden text of a screen, from tests/pages/mooring/data.
  static std::string golden(const std::string& name) {
    return slurp(std::filesystem::path(QUELDA_TEST_DATA) / name);
  }
};

}  // namespace qtest
