// The wind force coefficients.
#include "envloads/wind_coefficients.h"

#include <cmath>
#include <string>

#include "envloads/fatal.h"
#include "envloads/sines.h"
#include "envloads/user_tables.h"
#include "session/case_record.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/tables.h"

namespace envl::wind_tables {

// Column 1: a0..a10 of Cx; columns 2 and 3: b1..b10 of Cy and Cz (11th 0).
const CoefTable CNVBAL = {
    {0.02111f, -0.6009f, -0.04057f, -0.107f, -0.06188f, -0.01402f, -0.01166f, -0.007481f, -0.01583f, -0.003408f,
     -0.006809f},
    {-0.9692f, -0.04313f, 0.01603f, 0.01219f, 0.005524f, 0.01249f, 0.008893f, 0.007148f, 0.003339f, 0.002461f, 0.0f},
    {0.04813f, -0.1109f, 0.01608f, 0.001259f, 0.001396f, -0.00269f, -0.002955f, 0.001982f, -0.001301f, 0.00008464f,
     0.0f}};
const CoefTable CNVLOD = {
    {-0.02806f, -0.7863f, -0.04897f, -0.07696f, 0.01399f, 0.003095f, -0.01884f, 0.006042f, -0.007423f, 0.0004885f,
     -0.004565f},
    {-0.7402f, 0.05253f, -0.003032f, 0.02087f, 0.01984f, -0.001905f, 0.00321f, -0.005602f, 0.001051f, -0.003536f,
     0.0f},
    {0.1362f, -0.05449f, 0.01957f, -0.007275f, -0.003993f, 0.001053f, -0.000002165f, -0.0001328f, -0.0009834f,
     0.001339f, 0.0f}};
// Only the Cx column differs from CNVBAL; the Cy and Cz columns repeat its numbers, so in ballast
// the bow type changes the x force alone.
const CoefTable CYLBAL = {
    {0.1389f, -0.5247f, -0.2038f, -0.259f, -0.02679f, 0.09301f, 0.01056f, -0.04646f, -0.02756f, 0.01074f, -0.007486f},
    {-0.9692f, -0.04313f, 0.01603f, 0.01219f, 0.005524f, 0.01249f, 0.008893f, 0.007148f, 0.003339f, 0.002461f, 0.0f},
    {0.04813f, -0.1109f, 0.01608f, 0.001259f, 0.001396f, -0.00269f, -0.002955f, 0.001982f, -0.001301f, 0.00008464f,
     0.0f}};
// Holds the same numbers as CNVLOD in all three columns, so the bow type makes no difference to a
// loaded large tanker as long as both tables are kept equal.
const CoefTable CYLLOD = {
    {-0.02806f, -0.7863f, -0.04897f, -0.07696f, 0.01399f, 0.003095f, -0.01884f, 0.006042f, -0.007423f, 0.0004885f,
     -0.004565f},
    {-0.7402f, 0.05253f, -0.003032f, 0.02087f, 0.01984f, -0.001905f, 0.00321f, -0.005602f, 0.001051f, -0.003536f,
     0.0f},
    {0.1362f, -0.05449f, 0.01957f, -0.007275f, -0.003993f, 0.001053f, -0.000002165f, -0.0001328f, -0.0009834f,
     0.001339f, 0.0f}};
const CoefTable SMLBAL = {
    {-0.00482f, -0.483f, 0.0263f, 0.0178f, -0.0257f, -0.000669f, -0.00739f, 0.0295f, -0.00961f, 0.0112f, -0.00847f},
    {-0.913f, -0.0175f, 0.0282f, 0.0114f, 0.00509f, 0.00675f, 0.0321f, 0.00229f, -0.00764f, 0.00365f, 0.0f},
    {-0.000354f, -0.0721f, 0.00276f, -0.00375f, -0.00349f, 0.0095f, -0.00397f, -0.000641f, -0.000117f, -0.00112f,
     0.0f}};
const CoefTable SMLLOD = {
    {-0.0129f, -0.526f, 0.00962f, 0.0525f, -0.0127f, -0.00213f, -0.0196f, 0.0162f, -0.00936f, 0.00298f, -0.00783f},
    {-0.76f, -0.0156f, -0.00167f, 0.000561f, 0.0387f, 0.00868f, 0.0099f, 0.00699f, 0.000046f, -0.000639f, 0.0f},
    {0.0247f, -0.0434f, 0.00163f, 0.00108f, -0.000152f, -0.000386f, -0.00217f, 0.000399f, -0.000326f, 0.000179f,
     0.0f}};

}  // namespace envl::wind_tables

namespace {

// Indexed by IXYZ - 1 and used only in the text of the fatal message.
const char* const kWindComponentName[3] = {"x force", "y force", "yaw moment"};

// The user wind file of a case type and body.
const char* user_wind_file(int CREATR, int ISPM) {
  // A body other than 2 or 3 falls through to the common file, in these two case types as well.
  // Each name is padded with blanks to 13 characters.
  if (CREATR == 13) {
    if (ISPM == 2) return "BUOYWIND.txt ";
    if (ISPM == 3) return "TANKWIND.txt ";
  } else if (CREATR == 10) {
    if (ISPM == 2) return "TUGWIND.txt  ";
    if (ISPM == 3) return "BARGWIND.txt ";
  }
  return "WINDCOFS.txt ";
}

// Looks the coefficient up at the magnitude of the angle, so the table describes one side of the
// vessel only. Cx is even in the angle, Cy and Cz odd: at -30 degrees all three are read at 30,
// then Cy and Cz change sign.
float wind_case_table(int IXYZ, float WNDANG, int IOSCRN) {
  const LOWCOF& w = lowcof();
  const int n = w.NUWNPT;
  // Tested before the search: interpolation needs two rows, and the columns are read as 21
  // entries.
  if (n < 2 || n > 21) {
    envl::fatal(IOSCRN, "WINDCF: the wind coefficient table of LOWDAT holds " + std::to_string(n) +
                            " rows; it needs 2 to 21");
  }
  const float ANGTMP = ANGSYM(WNDANG) * kDegPerRad;
  const float ABSANG = std::abs(ANGTMP);
  const float* column = IXYZ == 1 ? w.UWNCX : IXYZ == 2 ? w.UWNCY : w.UWNCZ;
  int IER = 0, MIN = 1;
  BSRCH(w.UWNANG, ABSANG, IER, MIN, n);
  float value = 0.0f;
  INTERP(w.UWNANG, std::span<const float>(column, 21), ABSANG, value, MIN);
  if (IXYZ != 1 && ANGTMP < 0.0f) value = -value;
  return value;
}

// Interpolates on loading, then on size, with the bow type entering for the large tankers only, as
// the small ones have a single pair of tables.
float tanker(int IXYZ, float LOADED, float BOWTYP, float SIZE) {
  using namespace envl::wind_tables;
  // The size family left out below keeps 0, which is harmless because it is skipped only when SIZE
  // sits exactly on the other family's end.
  float CCFTS = 0.0f, CCFTL = 0.0f;
  if (SIZE != 1.0f) {
    const float CCFL = series(SMLBAL, IXYZ);
    const float CCFH = series(SMLLOD, IXYZ);
    // The ballasted tables stand for 32 percent loading and the loaded ones for 100.
    CCFTS = INTRPB(LOADED, 32.0f, 100.0f, CCFL, CCFH);
  }
  if (SIZE != 0.0f) {
    const float CCFL = INTRPA(BOWTYP, 0.0f, 1.0f, CNVBAL, CYLBAL, IXYZ);
    const float CCFH = INTRPA(BOWTYP, 0.0f, 1.0f, CNVLOD, CYLLOD, IXYZ);
    CCFTL = INTRPB(LOADED, 32.0f, 100.0f, CCFL, CCFH);
  }
  return INTRPB(SIZE, 0.0f, 1.0f, CCFTS, CCFTL);
}

}  // namespace

// Uses R sin(a + atan(X/Y)) = X cos a + Y sin a with R the root of X^2 + Y^2. For areas 3 and 4 at
// angle 0, R is 5 and the sine 0.6, which gives back 3.
float APERP(float XAREA, float YAREA, float ANGLE) {
  const float R = std::sqrt(XAREA * XAREA + YAREA * YAREA);
  // The remainder keeps the sign of ANGLE, so the magnitude is taken next: -2.5 becomes 2.5, which
  // the line below mirrors to about 0.64.
  float a = std::abs(std::fmod(ANGLE, kPi));
  if (a > 0.5f * kPi) a = kPi - a;
  // Must come before the division by YAREA.
  if (YAREA == 0.0f) return XAREA * std::cos(a);
  a = a + std::atan(XAREA / YAREA);
  return R * std::sin(a);
}

// Gives XAREA at 0, YAREA at a right angle and their mean at 45 degrees. The squared sine makes
// folding of the angle unnecessary.
float ELIPS_PROJ(float XAREA, float YAREA, float ANGLE) {
  const float s = std::sin(ANGLE);
  return XAREA + (YAREA - XAREA) * (s * s);
}

float WINDCF(int IXYZ, std::int32_t NIBPAK, float LOADED, float BOWTYP, float SIZE, float WNDANG, float XWNDAR,
             float YWNDAR, float XWARM, float YWARM, float LWL, float /*BWL*/, int IOSCRN, int ISPM, int CREATR) {
  const int COFTYP = NIBVAL(NIBPAK, IXYZ, IOSCRN);
  if (IXYZ < 1 || IXYZ > 3 || COFTYP < 1 || COFTYP > 5) {
    // The component number may itself be what failed the test, so it is checked again before it
    // indexes the names.
    const std::string component = IXYZ >= 1 && IXYZ <= 3 ? kWindComponentName[IXYZ - 1] : "component";
    envl::fatal(IOSCRN, "WINDCF: wind force model code " + std::to_string(COFTYP) + " of the " + component + " (" +
                            std::to_string(IXYZ) + ") names no model");
  }
  const SinesRecord& s = SINES;
  switch (COFTYP) {
    case 1:
      return wind_case_table(IXYZ, WNDANG, IOSCRN);
    case 2:
      return USRWND(IXYZ, WNDANG, IOSCRN, 5, user_wind_file(CREATR, ISPM));
    case 3: {
      const float ASCALE = APERP(XWNDAR, YWNDAR, WNDANG);
      const float c = s.C1, sn = s.S1;
      // Dividing by XWNDAR cancels the area by which the caller multiplies, leaving a load
      // proportional to ASCALE. With a zero area the caller's product is zero anyway, and the
      // plain cosine avoids the division.
      if (IXYZ == 1) return XWNDAR == 0.0f ? -c : -(c * ASCALE / XWNDAR);
      if (IXYZ == 2) return YWNDAR == 0.0f ? -sn : -(sn * ASCALE / YWNDAR);
      // The yaw coefficient is divided by YWNDAR and LWL for the same reason: the caller's product
      // leaves ASCALE times this arm.
      const float arm = XWARM * c - YWARM * sn;
      return YWNDAR == 0.0f ? arm / LWL : (arm * ASCALE) / (YWNDAR * LWL);
    }
    case 4:
      return tanker(IXYZ, LOADED, BOWTYP, SIZE);
    // Reached by code 5 alone, since the test at the top stops the other values.
    default: {
      const float c = s.C1, sn = s.S1;
      if (IXYZ == 1) return -c;
      if (IXYZ == 2) return -sn;
      return (XWARM * c - YWARM * sn) / LWL;
    }
  }
}
