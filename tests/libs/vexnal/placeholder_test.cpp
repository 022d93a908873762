/*
 * Checks that the library links and reports revision 1.
 */
#include <gtest/gtest.h>
namespace vexnal { int library_revision(); }
TEST(Vexnal, Links) { EXPECT_EQ(vexnal::library_revision(), 1); }
