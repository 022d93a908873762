// Axial and catenary stiffness of a mooring line.
#include "linedyn/stiffness.h"

#include <cmath>
#include <string>

#include "linedyn/run_context.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/magnitude.h"

namespace {

// Puts the continue/abort question after the message: ABORT0 leaves the answer in LBACK, and -1
// ends the program. A return to the caller therefore means that the run goes on with the replaced
// value.
void element_warning(int unit, const char* what, const char* replaced, const char* kind, int ityp, int e) {
  qio::write_line(unit, "");
  qio::write_line(unit, std::string(" ++> Warning: A negative ") + what + " was encountered");
  qio::write_line(unit, "              in line (type,element) = (" + qio::fmt_i(ityp, 2) + "," + qio::fmt_i(e, 2) +
                            ").");
  qio::write_line(unit, std::string("              The ") + replaced);
  qio::write_line(unit, std::string("              (") + kind + " line) if you choose to continue");
  qio::write_line(unit, "");
  TPCM& c = tpcm();
  c.LBACK = 0;
  ABORT0(c.EDUNIT, qio::kKeyboardUnit, c.LBACK);
  if (c.LBACK == -1) qio::stop_program(qio::kExitAbort);
}

}  // namespace

float EAINV(const float (*ALPHA)[3], float TENSN, int IELEM) {
  const float* a = ALPHA[IELEM - 1];
  return a[0] + 2.0f * a[1] * TENSN + 3.0f * a[2] * TENSN * TENSN;
}

void KELAST(float& KELAS, int ITYP, float* WAVEK, float WFREQ, float TPTEN0) {
  ldyn::RunContext& r = ldyn::run();
  TPCM& c = tpcm();
  qio::check_index(ITYP, 150, "line type of the elastic stiffness");
  const int t = ITYP - 1;
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  if (r.FIRSTM == 0) {
    for (int i = 0; i < 150; ++i) r.EAWARN[i] = r.WTWARN[i] = 0;
    r.FIRSTM = 1;
  }
  const float g = case_gravity(tpcm());
  float sum = 0.0f;
  bool eaflg = false;
  bool wtflg = false;
  for (int e = 1; e <= ne; ++e) {
    c.COFMAS = c.COFMST[t][e - 1];
    float comp = EAINV(c.ALPHA[t], TPTEN0, e);
    if (comp < 0.0f) {
      if (r.EAWARN[t] == 0) {
        // Stored in EAWARN only after the loop, so this call names each offending element of the
        // type while later calls replace the value silently.
        eaflg = true;
        element_warning(c.EDUNIT, "stress-strain curve slope", "slope value will be replaced by infinity",
                        "inextensible", ITYP, e);
      }
      comp = 0.0f;
    }
    // The elements stretch in series, so length times compliance adds up: lengths 100 and 100 with
    // compliances 1e-5 and 2e-5 give 0.003, hence KELAS = 333.3.
    sum = sum + c.SLEN[t][e - 1] * comp;
    float w = c.DRYWT[t][e - 1];
    if (w <= 0.0f) {
      const float d = c.DIAM[t][e - 1];
      // No positive dry weight is given, so it is estimated as the wet weight plus a term in
      // diameter squared, DWATR and the COFMAS set above for this element.
      w = 7.853982e-4f * d * d * c.DWATR * c.COFMAS;
      w = c.NUNTS != 0 ? w * 1.0e-6f : w / 144.0f;
      w = w + c.WETWT[t][e - 1];
      if (w < 0.0f) {
        w = 0.0f;
        // With zero compliance the wave number is zero whatever the weight, so the replacement
        // changes nothing and goes unreported.
        if (comp != 0.0f && r.WTWARN[t] == 0) {
          wtflg = true;
          element_warning(c.EDUNIT, "dry segment weight", "weight value will be replaced by zero", "weightless",
                          ITYP, e);
        }
      }
    }
    WAVEK[e - 1] = WFREQ * std::sqrt(comp * w / g);
  }
  if (eaflg) r.EAWARN[t] = 1;
  if (wtflg) r.WTWARN[t] = 1;
  // A type with no compliance left, or with no elements, counts as practically rigid, which avoids
  // a division by zero.
  KELAS = sum > 0.0f ? 1.0f / sum : 1.0e28f;
}

void KCATN(float& KCAT, float KELAS, float& KSTAT, std::complex<float> CAFLD, std::complex<float> CABOT,
           float DTFDAF, float DTBDAB) {
  const float relamp = magnitude(CAFLD - CABOT);
  // Tension amplitude over the amplitude of the relative end motion. When both ends move alike the
  // quotient is undefined, and the fairlead derivative stands in.
  KSTAT = relamp > 0.0f ? magnitude(DTFDAF * CAFLD + DTBDAB * CABOT) / relamp : DTFDAF;
  // In series, 1/KSTAT = 1/KELAS + 1/KCAT: KSTAT 50 and KELAS 200 leave 0.015, so KCAT = 66.7. If
  // KSTAT reaches KELAS nothing is left for the sag, and KCAT becomes very stiff instead of
  // infinite or negative.
  const float k = 1.0f / KSTAT - 1.0f / KELAS;
  KCAT = k > 0.0f ? 1.0f / k : 1.0e5f * KELAS;
}
