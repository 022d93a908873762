// Where a user coefficient table makes its load jump: rows of one direction
// that disagree in a file, a Cy or Cz other than 0 at 0 or 180 degrees in the
// case's mirrored table; and only next to the direction asked.
#include "envloads/coefficient_jumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace coefficient_jumps_test {

constexpr float kDeg = 57.295776f;  // degrees per radian, as the files' angles are held

struct FileRow {
  float angle, cx, cy, cz;  // degrees
};

// A file table as held after its reading.
std::unique_ptr<envl::UserCoefTable> file_table(const std::vector<FileRow>& rows) {
  auto t = std::make_unique<envl::UserCoefTable>();
  t->FRSTIM = 0;
  t->LASTFILE = "CRNTCOFS.txt ";
  t->NAZ = static_cast<int>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    t->HDGARR[i] = rows[i].angle / kDeg;
    t->COF[0][i] = rows[i].cx;
    t->COF[1][i] = rows[i].cy;
    t->COF[2][i] = rows[i].cz;
  }
  return t;
}

// Rows every 15 degrees from FROM to TO (Cx 0.8 cos, Cy 0.8 sin, Cz 0), in
// either order.
std::vector<FileRow> circle(float from, float to, bool descending = false) {
  std::vector<FileRow> rows;
  for (float a = from; a <= to + 1e-3f; a += 15.0f)
    rows.push_back({a, 0.8f * std::cos(a / kDeg), 0.8f * std::sin(a / kDeg), 0.0f});
  if (descending) std::reverse(rows.begin(), rows.end());
  return rows;
}

TEST(CoefficientJumps, RowsOfOneDirectionThatDisagreeInAFile) {
  constexpr int cx = 1, cy = 2, all = 7;  // the components the file serves: bits of Cx, Cy, Cz
  auto with = [](std::vector<FileRow> rows, std::size_t i, float FileRow::*c, float v) {
    rows[i].*c = v;
    return rows;
  };
  struct Case {
    const char* why;
    std::vector<FileRow> rows;
    float at;  // degrees
    int reads;
    bool found;
    int first = 0, second = 0, component = 0;
    float first_value = 0.0f, second_value = 0.0f;
  };
  const Case cases[] = {
      {"0 and 360 at 0", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 0.0f, cx, true, 1, 25, 1, 5.0f, 0.8f},
      {"within the step after 0", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 14.0f, cx, true, 1, 25, 1, 5.0f, 0.8f},
      {"within the step before 360", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 346.0f, all, true, 1, 25, 1, 5.0f,
       0.8f},
      {"past the step after 0", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 16.0f, cx, false},
      {"past the step before 360", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 344.0f, cx, false},
      {"a component the file does not serve", with(circle(0, 360), 0, &FileRow::cx, 5.0f), 0.0f, cy, false},
      {"rows within 1 % agree", with(circle(0, 360), 0, &FileRow::cx, 0.805f), 0.0f, cx, false},
      {"rows 1.25 % apart", with(circle(0, 360), 0, &FileRow::cx, 0.81f), 0.0f, cx, true, 1, 25, 1, 0.81f, 0.8f},
      {"no row of 360", with(circle(0, 345), 0, &FileRow::cx, 5.0f), 0.0f, cx, false},
      {"falling from 360", with(circle(0, 360, true), 24, &FileRow::cx, 5.0f), 359.0f, cx, true, 1, 25, 1, 0.8f,
       5.0f},
      {"-180 and 180 at 180", with(circle(-180, 180), 0, &FileRow::cy, 0.3f), 180.0f, cy, true, 1, 25, 2, 0.3f,
       0.8f * std::sin(180.0f / kDeg)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto t = file_table(c.rows);
    const bool reads[3] = {(c.reads & 1) != 0, (c.reads & 2) != 0, (c.reads & 4) != 0};
    const envl::CoefficientJump j = envl::file_jump(*t, c.at / kDeg, reads);
    EXPECT_EQ(j.found, c.found);
    if (!c.found || !j.found) continue;
    EXPECT_EQ(j.first, c.first);
    EXPECT_EQ(j.second, c.second);
    EXPECT_EQ(j.component, c.component);
    EXPECT_NEAR(j.first_value, c.first_value, 1e-6);
    EXPECT_NEAR(j.second_value, c.second_value, 1e-6);
    EXPECT_NEAR(std::fabs(j.second_angle - j.first_angle), 360.0, 1e-3);
  }
}

// The case's table of 0 to 180 degrees: a Cy or Cz other than 0 at an end
// turns its sign across it, next to it only.
TEST(CoefficientJumps, AnEndOfTheMirroredCaseTableThatIsNot0) {
  float angles[21] = {}, cy[21] = {}, cz[21] = {};
  for (int j = 0; j < 13; ++j) angles[j] = 15.0f * static_cast<float>(j);
  const bool cy_read[3] = {true, true, false}, cz_read[3] = {false, false, true};
  auto at = [&](float deg, const bool(&reads)[3], int rows = 13) {
    return envl::case_table_jump(angles, cy, cz, rows, deg / kDeg, reads);
  };
  EXPECT_FALSE(at(180.0f, cy_read).found);  // Cy and Cz 0 at both ends
  cy[12] = 2.0f;
  const envl::CoefficientJump stern = at(180.0f, cy_read);
  EXPECT_TRUE(stern.found);
  EXPECT_EQ(stern.first, 13);
  EXPECT_EQ(stern.component, 2);
  EXPECT_EQ(stern.first_angle, 180.0f);
  EXPECT_EQ(stern.first_value, 2.0f);
  EXPECT_EQ(stern.second_value, -2.0f);
  EXPECT_TRUE(at(-170.0f, cy_read).found);   // the mirror side
  EXPECT_TRUE(at(166.0f, cy_read).found);    // past the row before the end
  EXPECT_FALSE(at(164.0f, cy_read).found);   // short of it
  EXPECT_FALSE(at(180.0f, cz_read).found);   // Cy from another model
  EXPECT_FALSE(at(180.0f, cy_read, 12).found);  // a table that stops at 165
  cz[0] = 0.1f;
  const envl::CoefficientJump bow = at(-5.0f, cz_read);
  EXPECT_TRUE(bow.found);
  EXPECT_EQ(bow.first, 1);
  EXPECT_EQ(bow.component, 3);
  EXPECT_FALSE(at(20.0f, cz_read).found);
}

}  // namespace coefficient_jumps_test
