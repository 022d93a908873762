// The solver allocates nothing, and its debug trace.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "line_fixture.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/vertical.h"

// Counts the allocations made while g_counting is set.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Both have constant initial values, so they are ready even when static initialisers elsewhere
// call operator new before main.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator for the whole test program; the default array form forwards here,
// so new[] is counted too, while direct malloc calls are not. A zero size asks for one byte,
// because malloc(0) may return null, which would wrongly throw bad_alloc.
void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Storage comes from malloc above, so the plain and sized forms must both release it with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SolverResources : public lt::LineTest {};

TEST_F(SolverResources, SolvesAllocateNothing) {
  define(1, {{60, 0.15, 8.0e4}, {800, 0.04, 5.0e4}, {700, 0.15, 8.0e4}});
  define(2, {{90, 0.05, 1000}});
  LincomRecord& L = LINCOM;
  L.ITYP = 1;
  L.DELTAZ = 150;
  float t1 = 0.01f, t2 = 0.02f;
  g_allocations = 0;
  g_counting = true;
  for (double h : {20.0, 90.0, 300.0}) {
    L.DPHLD = h;
    SCLWLD(L.SCLWT, lcase::WETWT(1), h, 3);
    BETALD(lcase::ALPHA(1), L.BETA, h, 3);
    ITER8P(t1, t2);
  }
  int flag = 0;
  float a, b, c, d, e;
  VRTLIN(100, 2, flag, 4.5f, a, b, c, d, e);
  // Counting stops before the assertion, so that allocations by the test framework stay out of the
  // total.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

// With the debug level 1 the search and the residual trace their values.
TEST_F(SolverResources, DebugTrace) {
  define(1, {{500, 0.1, 0}});
  lcase::NBUG() = 1;
  solve(1, 20, 100, 0.1f, 2.0f);
  const std::string s = screen();
  // The heading takes 21 characters with its newline and three unseparated ten-character fields
  // take 31, giving 52.
  EXPECT_EQ(s.substr(0, 52), "  ALEVER,TOPT1,TOPT2\n0.1000E+010.1000E+000.2000E+01\n");
  EXPECT_NE(s.find("\n IN HTERR; ITYP, NELEM,TOPTAN,SCLWT(1),TMPTAN(1->NELEM+1),BOTLN\n    1    1"),
            std::string::npos);
  EXPECT_NE(s.find("\n  IELEM,SECARR(IELEM)     2"), std::string::npos);
  EXPECT_NE(s.find("\n ZDIST,DELTZP,DHTERR\n"), std::string::npos);
  EXPECT_NE(s.find("\n LOOP DONE:ICOUNT,TOPT1,TOPT2,FUNC,TOPTAN\n    1"), std::string::npos);
}

}  // namespace
