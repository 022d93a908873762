// The noted writes of a context record: after the computation, and after a
// stop inside it, the record holds what the computation wrote and its own
// values elsewhere; a replay writes the same words only.
#include <gtest/gtest.h>

#include <cmath>

#include "envloads/kept_table.h"
#include "sysutl/stop.h"

namespace {

struct Context {
  float a, b, c;
};

TEST(RecordWrites, RecordHoldsTheWrittenWordsAndItsOwnElsewhereAlsoAfterAStop) {
  struct Case {
    bool write_a, write_c, stop;
  };
  const Case cases[] = {{false, false, false}, {true, false, false}, {true, true, false},
                        {false, false, true},  {true, false, true},  {false, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.write_a << k.write_c << k.stop);
    Context r{1.0f, 2.0f, 3.0f};
    envl::RecordWrites<Context> writes;
    auto compute = [&] {
      if (k.write_a) r.a = 10.0f;
      if (k.stop) qio::stop_program(qio::kExitError);
      if (k.write_c) r.c = 30.0f;
    };
    if (k.stop) {
      EXPECT_THROW(writes.note(r, compute), qio::ProgramStop);
    } else {
      writes.note(r, compute);
    }
    EXPECT_EQ(r.a, k.write_a ? 10.0f : 1.0f);
    EXPECT_EQ(r.b, 2.0f);
    EXPECT_EQ(r.c, k.write_c && !k.stop ? 30.0f : 3.0f);
    if (k.stop) continue;
    Context other{-1.0f, -2.0f, -3.0f};
    writes.replay(other);
    EXPECT_EQ(other.a, k.write_a ? 10.0f : -1.0f);
    EXPECT_EQ(other.b, -2.0f);
    EXPECT_EQ(other.c, k.write_c ? 30.0f : -3.0f);
  }
}

}  // namespace
