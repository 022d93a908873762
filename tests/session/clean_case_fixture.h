// A console test whose case record holds the clean tension-leg platform case
// (tlp_case.h) and is reset after each test.
#pragma once
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "tlp_case.h"

namespace qtest {

class CleanCaseTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    make_clean_tlp_case(tpcm());
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }
};

}  // namespace qtest
