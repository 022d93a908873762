// List-directed reads over several records: null values keep their place,
// a slash ends the read, a short file reports failure.
#include "sysutl/list_input.h"

#include <cstdint>
#include <fstream>

#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

class ListInput : public qtest::ConsoleTest {
 protected:
  void open_with(const char* text) {
    std::ofstream("T.txt", std::ios::binary) << text;
    ASSERT_EQ(qio::open_unit(21, "T.txt", qio::Form::Text, qio::Mode::Read), 0);
  }
};

TEST_F(ListInput, NullValuesKeepTheirPlaceAndTheReadGoesOnToTheNextRecord) {
  open_with("1,,3\r\n4 5\n6\n");
  std::int32_t v[4] = {-1, -2, -3, -4};
  ASSERT_TRUE(qio::read_ints(21, v, 4));
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], -2);  // the null value left it as it was
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v[3], 4);
  float r[1] = {0.0f};
  ASSERT_TRUE(qio::read_reals(21, r, 1));  // a new read starts on the next record: 5 is skipped
  EXPECT_FLOAT_EQ(r[0], 6.0f);
}

TEST_F(ListInput, ASlashEndsTheReadAndAShortFileFails) {
  open_with("7.5 / 9\n8\n");
  float r[3] = {0.0f, -1.0f, -1.0f};
  ASSERT_TRUE(qio::read_reals(21, r, 3));
  EXPECT_FLOAT_EQ(r[0], 7.5f);
  EXPECT_FLOAT_EQ(r[1], -1.0f);
  EXPECT_FLOAT_EQ(r[2], -1.0f);
  std::int32_t v[2] = {0, 0};
  EXPECT_FALSE(qio::read_ints(21, v, 2));  // only one value left in the file
}

// A failed read says whether it stopped on a real beyond the range of
// single precision (FLT_MAX is about 3.4028e38), or on anything else.
TEST_F(ListInput, AFailedReadSaysWhetherAValueWasBeyondRange) {
  struct Case {
    const char* text;
    bool beyond;
  };
  for (const Case& c : {Case{"1 3.5e38\n", true}, Case{"1\n-1e39\n", true}, Case{"1e400 2\n", true},
                        Case{"1 x\n", false}, Case{"1 'a'\n", false}, Case{"1\n", false}}) {
    SCOPED_TRACE(c.text);
    qio::reset_units();
    open_with(c.text);
    float r[2] = {0.0f, 0.0f};
    EXPECT_FALSE(qio::read_reals(21, r, 2));
    EXPECT_EQ(qio::last_read_beyond_range(), c.beyond);
  }
  // The largest single-precision number itself reads, and so does a value
  // that underflows to zero.
  qio::reset_units();
  open_with("3.4028e38 1e-50\n");
  float r[2] = {0.0f, 1.0f};
  EXPECT_TRUE(qio::read_reals(21, r, 2));
  EXPECT_FALSE(qio::last_read_beyond_range());
  EXPECT_FLOAT_EQ(r[0], 3.4028e38f);
  EXPECT_EQ(r[1], 0.0f);
}

// A table row: the values asked for open it; what follows them is not read
// (a further column, a note), unless its blank-separated numbers give the
// row its values and one of them is written with a decimal comma: read with
// the commas as separators, its values would shift ("0,30 0,11 0,05" is no
// frequency 0 of density 30).
TEST_F(ListInput, ATableRowReadsItsValuesAndLeavesWhatFollows) {
  using Fault = qio::TableRow::Fault;
  struct Case {
    const char* line;
    Fault fault;
    int found;  // values read (a Length fault)
    float first, second;
  };
  for (const Case& c : {Case{"0.5 1.25\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0.5 1.25 0.08\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0.5,1.25,0.08\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0.5\t1.25  ! peak, 2026\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0.5 1.25 abc nan 1e99\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0,5 1,25\n", Fault::Length, 4, -1.0f, -1.0f},
                        Case{"0,5 1,25 3\n", Fault::Length, 5, -1.0f, -1.0f},
                        Case{"0,30\t0,11\t0,05\n", Fault::Length, 6, -1.0f, -1.0f},
                        Case{"0.5 1,25E-3 7\n", Fault::Length, 4, -1.0f, -1.0f},
                        // Two values by a comma, as a separator must read,
                        // a note after them or not.
                        Case{"0,5\n", Fault::None, 2, 0.0f, 5.0f},
                        Case{"0,5  ! at rest\n", Fault::None, 2, 0.0f, 5.0f},
                        Case{"0.5,1.25 0.08\n", Fault::None, 2, 0.5f, 1.25f},
                        Case{"0.5\n", Fault::Length, 1, -1.0f, -1.0f},
                        Case{"0.5 x 3\n", Fault::NotANumber, 1, -1.0f, -1.0f},
                        Case{"", Fault::End, 0, -1.0f, -1.0f}}) {
    SCOPED_TRACE(c.line);
    qio::reset_units();
    open_with(c.line);
    float v[2] = {-1.0f, -1.0f};
    const qio::TableRow row = qio::read_table_row(21, v, 2);
    EXPECT_EQ(row.fault, c.fault);
    if (c.fault == Fault::Length) {
      EXPECT_EQ(row.found, c.found);
    }
    EXPECT_EQ(v[0], c.first);
    EXPECT_EQ(v[1], c.second);
  }
}

}  // namespace
