/*
 * Checks the exact console text of the span warning for a rotation, a vertical translation and
 * both together. Each table row holds the inputs and the full expected text, assembled from shared
 * fragments. The loop prints every row twice, once from float and once from double arguments, and
 * both must give the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include "linestatics/span_growth.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

class SpanWarningTest : public qtest::ConsoleTest {};

// Starts with a space and no line break because it continues the line that ends in the translation
// amount.
const std::string kTranslation =
    " has carried\n"
    "     fairlead number  7 outside the bounds of the specified vertical\n"
    "     interpolation span. This may lead to interpolation errors.\n"
    "     Consider increasing the vertical interpolation span.\n";
const std::string kDirection =
    "     ( 0.0,-1.0, 0.5) has carried fairlead number  7 outside \n"
    "     the bounds of the specified vertical interpolation span.\n"
    "     This may lead to interpolation errors. Consider increasing\n"
    "     the vertical interpolation span.\n";
const std::string kClose = "     The span is page 4, item 7 (Vertical span of the layers).\n\n";

struct Form {
  double rotation, heave;
  // Characters given to the vertical amount only; it is passed explicitly, so it does not follow
  // from the argument type.
  int width;
  std::string text;
};

// The three forms of the warning, the vertical amount in the width of each
// reaction (8 single precision, 6 double precision), from either type.
TEST_F(SpanWarningTest, EachFormInTheWidthOfItsReaction) {
  // A zero rotation or heave drops that part from the message. With two decimals, -3.25 is padded
  // to eight or six characters, while 1234.50 needs seven and so fills a width of six with
  // asterisks.
  const Form forms[] = {
      {12.5, 0.0, 8, "\n ++> Warning: A rotation of amount  12.5 degrees about direction\n" + kDirection + kClose},
      {0.0, -3.25, 8, "\n ++> Warning: A vertical translation of amount    -3.25" + kTranslation + kClose},
      {0.0, -3.25, 6, "\n ++> Warning: A vertical translation of amount  -3.25" + kTranslation + kClose},
      {0.0, 1234.5, 6, "\n ++> Warning: A vertical translation of amount ******" + kTranslation + kClose},
      {12.5, 2.5, 8,
       "\n ++> Warning: A vertical translation of amount     2.50\n"
       "     plus a rotation of amount  12.5 degrees about direction\n" +
           kDirection + kClose},
      {12.5, 2.5, 6,
       "\n ++> Warning: A vertical translation of amount   2.50\n"
       "     plus a rotation of amount  12.5 degrees about direction\n" +
           kDirection + kClose},
  };
  for (const Form& f : forms) {
    clear_screen_text();
    // The table's amounts are exact in binary, so narrowing them to float cannot alter the printed
    // digits.
    lspan::span_warning(qio::kScreenUnit, static_cast<float>(f.rotation), static_cast<float>(f.heave), 0.0f, -1.0f,
                        0.5f, 7, f.width);
    EXPECT_EQ(screen(), f.text) << "float, width " << f.width << ", rotation " << f.rotation;
    // Without this the double call's text would be compared together with the float call's.
    clear_screen_text();
    lspan::span_warning(qio::kScreenUnit, f.rotation, f.heave, 0.0, -1.0, 0.5, 7, f.width);
    EXPECT_EQ(screen(), f.text) << "double, width " << f.width << ", rotation " << f.rotation;
  }
}

}  // namespace
