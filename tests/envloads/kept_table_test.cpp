// Values kept by their keys: found again by the same key alone, in entries
// taken in the order kept, up to three quarters of the slots.  The noted
// writes of a context record: after the computation, and after a stop inside
// it, the record holds what the computation wrote and its own values
// elsewhere; a replay writes the same words only.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "envloads/kept_table.h"
#include "sysutl/stop.h"

namespace {

// Static storage, as a table is meant for.
envl::KeptTable<float, 3, 8> g_table;

envl::ExactKey<3> key_of(std::initializer_list<float> words) {
  envl::ExactKey<3> k;
  for (float w : words) k.add(w);
  return k;
}

// The values of a run lie together: whatever slots their keys hash to, the
// values kept first take the first entries.  A key of other words or of
// another length is another key; a full table keeps nothing more.
TEST(KeptTable, ValuesTakeTheFirstEntriesInTheOrderKept) {
  g_table.clear();
  const envl::ExactKey<3> keys[] = {
      key_of({1.0f, 2.0f, 3.0f}), key_of({1.0f, 2.0f}),       key_of({-7.5f}),     key_of({3.0f, 2.0f, 1.0f}),
      key_of({0.0f, 0.0f, 1.0f}), key_of({1.0f, 2.0f, 4.0f}), key_of({9.0f, 9.0f})};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(g_table.find(keys[k]), nullptr) << k;
    g_table.keep(keys[k], 10.0f * static_cast<float>(k));
  }
  EXPECT_EQ(g_table.slots.used(), 6);  // three quarters of 8
  for (int k = 0; k < 6; ++k) {
    const float* v = g_table.find(keys[k]);
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(*v, 10.0f * static_cast<float>(k)) << k;
    EXPECT_EQ(static_cast<const void*>(v), static_cast<const void*>(g_table.entry[k].value)) << k;
  }
  g_table.keep(keys[6], 60.0f);
  EXPECT_EQ(g_table.find(keys[6]), nullptr);
  EXPECT_EQ(g_table.slots.used(), 6);
  g_table.clear();
  EXPECT_EQ(g_table.find(keys[0]), nullptr);
  g_table.keep(keys[6], 60.0f);
  EXPECT_EQ(static_cast<const void*>(g_table.find(keys[6])), static_cast<const void*>(g_table.entry[0].value));
}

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
