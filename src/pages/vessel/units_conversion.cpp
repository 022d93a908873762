#include "pages/vessel/units_conversion.h"

#include <span>

#include "session/case_record.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"

namespace {

void scale(float& x, float f) { x = x * f; }
template <std::size_t N>
void scale(float (&a)[N], float f) {
  for (float& x : a) x = x * f;
}
template <std::size_t N, std::size_t M>
void scale(float (&a)[N][M], float f) {
  for (auto& row : a) scale(row, f);
}
// Words first..first+n-1 of the case record, as 4-byte reals.
void scale_words(TPCM& t, long first, long n, float f) {
  for (long k = first; k < first + n; ++k) t.set_real(k, t.real(k) * f);
}

ConversionFactors factors_now(const TPCM& t) { return conversion_factors(t.NUNTS != 0); }

}  // namespace

ConversionFactors conversion_factors(bool to_metric) {
  ConversionFactors f{};
  if (to_metric) {
    f.LENCV = kMetresPerFoot;
    f.FRCCV = 0.45359248f;
    f.LENCVS = 25.400051f;
  } else {
    f.LENCV = static_cast<float>(kFeetPerMetre);
    f.FRCCV = kKipsPerTonneTruncated;
    f.LENCVS = 0.03937f;
  }
  f.MASCV = f.FRCCV / f.LENCV;
  f.AREACV = f.LENCV * f.LENCV;
  f.VOLCV = f.LENCV * f.AREACV;
  f.FMOMCV = f.FRCCV * f.LENCV;
  f.MMOMCV = f.MASCV * f.AREACV;
  f.FDENCV = f.MASCV / f.AREACV;
  f.LSPRCV = f.FRCCV / f.LENCV;
  return f;
}

void TOPCVRT() {
  TPCM& t = tpcm();
  TOGGLE(t.NUNTS);
  const ConversionFactors f = factors_now(t);
  scale(t.DPTHI, f.LENCV);
  scale(t.SWHT, f.LENCV);
  scale(t.DEPTH, f.LENCV);
  scale(t.SLOARM, f.LENCV);
  if (t.LSLPHT == 0) scale(t.SLPHT, f.LENCV);
  scale(t.SWELHT, f.LENCV);
  scale(t.SWELHT2, f.LENCV);  // the second swell's height, like the first's
  scale(t.WSPEC_HGT, f.LENCV);
  scale(t.excursionLimitDiameter(), f.LENCV);
  scale(t.OFFINC(), f.LENCV);
  scale(t.DWATR, f.FDENCV);
  scale(t.CURDEN, f.AREACV);
  scale(t.CURDNY, f.AREACV);
  scale(t.CURDNZ, f.AREACV);
  scale(t.WNDDEN, f.AREACV);
  scale(t.WNDDNY, f.AREACV);
  scale(t.WNDDNZ, f.AREACV);
  scale(t.USRPSD, f.AREACV);
  scale(t.AUXFOR(), f.FRCCV);
  scale(t.HMIN(), f.FRCCV);
  scale(t.TLOAD(), f.FRCCV);
  // Yaw moments of the auxiliary torque table.
  scale(t.AUXTRQ(), f.FMOMCV);
}

void convert_body_block(BodyBlock& b, const ConversionFactors& f) {
  const float L = f.LENCV;
  scale(b.RACC, L);
  for (float* x : {&b.BILGR, &b.BWL, &b.CNTSEP, &b.DKEEL, &b.DPXLOC, &b.DPXPNT, &b.DPYLOC, &b.DPYPNT, &b.DRAFT,
                   &b.ENDHT, &b.GMLEST, &b.GMTEST, &b.LWL, &b.PGYR, &b.PNDARM, &b.RGYR, &b.RKEEL, &b.TKEEL,
                   &b.VCBEST, &b.VKB, &b.VKG, &b.VKML, &b.VKMT, &b.XCARM, &b.XCBEST, &b.XSALM, &b.XVLOC, &b.XVLOC2,
                   &b.XVLOC3, &b.XWARM, &b.XWPCTR, &b.YCARM, &b.YCBEST, &b.YGYR, &b.YVLOC, &b.YVLOC2, &b.YVLOC3,
                   &b.YWARM, &b.YWPCTR, &b.ZVLOC, &b.ZVLOC2, &b.ZVLOC3, &b.ZXCARM, &b.ZYCARM, &b.ZXWARM, &b.ZYWARM})
    scale(*x, L);
  // The CG-to-midships distance of page 7 is a length too, and the forward
  // speed is stored in feet or meters per second (shown in knots on page 8):
  // both keep their meaning in the new units.
  scale(b.CG_to_Midship, L);
  scale(b.VFWD, L);
  for (float* x : {&b.AWP, &b.AWPEST, &b.XCURAR, &b.XWNDAR, &b.YCURAR, &b.YWNDAR}) scale(*x, f.AREACV);
  for (float* x : {&b.DISPL, &b.DPXFRC, &b.DPYFRC, &b.DWTONS, &b.XVFRC, &b.XVFRC2, &b.XVFRC3, &b.YVFRC, &b.YVFRC2,
                   &b.YVFRC3, &b.ZVFRC, &b.ZVFRC2, &b.ZVFRC3})
    scale(*x, f.FRCCV);
  for (float* x : {&b.VESMOM, &b.XVSMO1, &b.YVSMO1, &b.VESMO2, &b.XVSMO2, &b.YVSMO2, &b.VESMO3, &b.XVSMO3,
                   &b.YVSMO3, &b.DPMOM})
    scale(*x, f.FMOMCV);
  const float F2 = f.FRCCV * f.FRCCV;
  for (float* x : {&b.SPECF1, &b.SPECF2, &b.SPECF3}) scale(*x, F2);
  const float M2 = f.FMOMCV * f.FMOMCV;
  for (float* x : {&b.SPECM1, &b.SPECM2, &b.SPECM3}) scale(*x, M2);
  for (float* x : {&b.DPXSPR, &b.DPYSPR, &b.HVK}) scale(*x, f.LSPRCV);
  // Moments per radian.  SGK, SWK and YWK hold periods in seconds.
  for (float* x : {&b.PTK, &b.RLK, &b.DPASPR}) scale(*x, f.FMOMCV);
}

void VESCVRT() {
  TPCM& t = tpcm();
  const ConversionFactors f = factors_now(t);
  convert_body_block(t.body1, f);
  scale(t.TLP_TENSION, f.FRCCV);
}

void TUGCVRT() {
  // The second body has the first body's block type: its words convert by
  // the same list, in place (TLP_TENSION is converted once, by VESCVRT).
  TPCM& t = tpcm();
  convert_body_block(t.body2, factors_now(t));
}

void SEMCVRT() {
  TPCM& t = tpcm();
  const ConversionFactors f = factors_now(t);
  scale(t.RCYLB, f.LENCV);
  scale(t.RCYLT, f.LENCV);
  scale(t.DIAMS, f.LENCV);
  scale(t.XAREA, f.AREACV);
}

void MORCVRT() {
  TPCM& t = tpcm();
  const ConversionFactors f = factors_now(t);
  scale(t.ANCHGT, f.LENCV);
  scale(t.SLEN, f.LENCV);
  scale(t.RFLD, f.LENCV);
  scale(t.RMCTR, f.LENCV);
  scale(t.XMCTR(), f.LENCV);
  scale(t.YMCTR, f.LENCV);
  scale(t.ZMCTR, f.LENCV);
  scale(t.ANCHT0, f.LENCV);
  scale(t.LONGIE, f.LENCV);
  scale(t.SHORTY, f.LENCV);
  scale(t.ZSPAN, f.LENCV);
  scale(t.DIAM, f.LENCVS);
  scale(t.TBRK, f.FRCCV);
  scale(t.SPRGBY, f.FRCCV);
  scale(t.CLUMP, f.FRCCV);
  for (auto* table : {&t.WETWT, &t.DRYWT})
    for (auto& row : *table)
      for (float& x : row) x = x * f.FRCCV / f.LENCV;
  float hfac = 1.0f;
  if (t.LODTYP == 0) hfac = 1.0f;
  else if (t.LODTYP == 1) hfac = f.LENCV;
  else if (t.LODTYP == 2 || t.LODTYP == 3) hfac = f.FRCCV;
  if (t.LODTYP != 0) scale(t.HTENS, hfac);
  float FAC[3];
  FAC[0] = 1.0f / f.FRCCV;
  FAC[1] = FAC[0] / f.FRCCV;
  FAC[2] = FAC[1] / f.FRCCV;
  for (auto& type : t.ALPHA)
    for (auto& sub : type)
      for (int k = 0; k < 3; ++k) sub[k] = sub[k] * FAC[k];
}

void SLMCVRT() {
  // The SALM group: words 2,093 .. 2,376 of the record (second-body block).
  TPCM& t = tpcm();
  const ConversionFactors f = factors_now(t);
  constexpr long first = 8368 / 4 + 1;
  scale_words(t, first, 40, f.LENCV);          // SLEN of the SALM layout
  scale_words(t, first + 40, 40, f.VOLCV);     // BUOY
  scale_words(t, first + 80, 40, f.LENCV);     // CBUOY
  scale_words(t, first + 120, 40, f.FRCCV);    // TMASS
  scale_words(t, first + 160, 40, f.LENCV);    // CGSALM
  scale_words(t, first + 240, 40, f.LENCV);    // GYRAD (LOWER stays)
  scale_words(t, 9492 / 4 + 1, 1, f.LENCV);    // YOKEHT (ANCHOR stays)
  scale_words(t, 9496 / 4 + 1, 1, f.AREACV);   // WPAPRC
}

void CATCVRT() {
  // The catenary work area of the catenary case type.
  TPCM& t = tpcm();
  const ConversionFactors f = factors_now(t);
  scale_words(t, 78935, 1, f.LENCV);   // EPSDST
  scale_words(t, 78928, 3, f.LENCV);   // XINIT, YINIT, ZINIT
  scale_words(t, 78932, 3, f.LENCV);   // ROTCTR
  scale_words(t, 79334, 3, f.LENCV);   // FAPPNT
  scale_words(t, 79527, 50, f.LENCV);  // RCTOFF
  scale_words(t, 79037, 50, f.LENCV);  // VRTOFF
  scale_words(t, 78804, 50, f.LENCV);  // OFFL
  scale_words(t, 79397, 50, f.FRCCV);  // FRCOFF
  scale_words(t, 79447, 50, f.MMOMCV); // TRQOFF
}

void STMCVRT() {
  // The offset table of the static-mooring layout: 50 x 8 lengths.
  TPCM& t = tpcm();
  const float LENCV = (t.NUNTS == 1) ? kMetresPerFoot : static_cast<float>(kFeetPerMetre);
  scale_words(t, 315100 / 4 + 1, 400, LENCV);
}

void convert_whole_case() {
  TPCM& t = tpcm();
  if (t.NUNTS != 0 && t.NUNTS != 1) {
    TOGGLE(t.NUNTS);  // reports the unit-system word and leaves it
    return;
  }
  TOPCVRT();
  VESCVRT();
  switch (t.SIMTYP) {
    case 3:
      SEMCVRT();
      break;
    case 11:
      SLMCVRT();
      break;
    case 7:
      MORCVRT();
      STMCVRT();
      break;
    case 8:
      MORCVRT();
      CATCVRT();
      break;
    case 12:
    case 14:
    case 15:
    case 17:
      SEMCVRT();
      MORCVRT();
      break;
    case 10:
    case 13:
      TUGCVRT();
      SEMCVRT();
      MORCVRT();
      break;
    default:
      break;
  }
}
