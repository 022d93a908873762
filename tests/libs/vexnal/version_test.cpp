/*
 * Checks the fixed-width version texts, the capped delay, the single-precision arc cosine and a
 * routine that must print nothing. The delay is watched through a sleeper that records the seconds
 * asked for, so a day's wait takes no time here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/clock.h"
#include "vexnal/version.h"

namespace {

using VersionTest = qtest::ConsoleTest;

TEST_F(VersionTest, VersionString) {
  struct Case {
    float verno;
    const char* text;
  } const cases[] = {
      {6.8f, "Version: 6.80.00 "}, {-6.8f, "Version: 6.80.00b"}, {0.0f, "Version: 0.00.00b"},
      {1.49f, "Version: 1.49.00 "}, {12.5f, "Version: ****.00 "},
  };
  for (const auto& c : cases) {
    const std::string s = VERSION_STRING(c.verno);
    EXPECT_EQ(s, c.text) << c.verno;
    EXPECT_EQ(s.size(), 17u);
  }
}

TEST_F(VersionTest, VersionString2) {
  struct Case {
    float verno;
    int suffix;
    std::string text;
  } const cases[] = {
      {6.8f, 3, "6.80.03 " + std::string(9, ' ')},  {6.8f, 12, "6.80.12 " + std::string(9, ' ')},
      {6.8f, 9, "6.80.09" + std::string(10, ' ')},  {6.8f, 10, "6.80.10" + std::string(10, ' ')},
      {-6.8f, 3, "6.80.03b" + std::string(9, ' ')}, {6.8f, -1, "6.80.0* " + std::string(9, ' ')},
      {6.8f, 100, "6.80.** " + std::string(9, ' ')},
  };
  for (const auto& c : cases) EXPECT_EQ(VERSION_STRING2(c.verno, c.suffix), c.text) << c.suffix;
}

TEST_F(VersionTest, DelayWaitsOnceOnTheClockAndClampsToADay) {
  std::vector<double> waits;
  qio::set_sleeper([&](double s) { waits.push_back(s); });
  struct Case {
    int secdly, clamped, nloop;
  } const cases[] = {{0, 0, 0}, {-5, -5, 0}, {60, 60, 1}, {86400, 86400, 1}, {100000, 86400, 1}};
  for (const auto& c : cases) {
    waits.clear();
    // Both arguments are written back: 100000 returns as 86400, while -5 stays as it is and causes
    // no wait. Starting nloop at -1 shows that the 0 was really set.
    int secdly = c.secdly, nloop = -1;
    ZQDELAY(secdly, nloop);
    EXPECT_EQ(secdly, c.clamped);
    EXPECT_EQ(nloop, c.nloop);
    if (c.nloop == 0) {
      EXPECT_TRUE(waits.empty());
    } else {
      ASSERT_EQ(waits.size(), 1u);
      EXPECT_EQ(waits[0], static_cast<double>(c.clamped));
    }
  }
}

TEST_F(VersionTest, ArccosValues) {
  EXPECT_EQ(ARCCOS(0.0f), 1.5707964f);
  EXPECT_EQ(ARCCOS(1.0f), 0.0f);
  EXPECT_EQ(ARCCOS(-1.0f), 3.14159274f);
  EXPECT_NEAR(ARCCOS(0.5f), 1.04719755f, 2e-7f);   // pi / 3
  EXPECT_NEAR(ARCCOS(-0.5f), 2.09439510f, 3e-7f);  // 2 pi / 3
  // No angle has a cosine of 2; the result is NaN, not a clamped value.
  EXPECT_TRUE(std::isnan(ARCCOS(2.0f)));
}

TEST_F(VersionTest, ChewitOnlyTakesTime) {
  for (int n : {0, 1, 5, 86399}) CHEWIT(n);
  EXPECT_EQ(screen(), "");
}

}  // namespace
