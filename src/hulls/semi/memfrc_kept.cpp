// A table of member integrals already made, by the exact bits of their inputs.
#include "hulls/semi/kept_calls.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"

namespace {

using semi_kept::bits;

// The inputs of MEMFRC that its results depend on, word by word, with the
// once-per-run warning flags it reads.  Unit numbers and the debug level are
// not among them: a call with debug output is not kept.
constexpr int kKeyWords = 32;

struct Results {
  cfloat CFORCE[3], CMOMT[3], CWPFRC, CQDBOT, CQDTOP;
  int PIERCE = 0;
};

semi_kept::KeptCalls<kKeyWords, Results> g_kept;

}  // namespace

void MEMFRC_KEPT(float LEN, const float* RBASE, const float* DIRMEM, float KX, float KY, float WVK, float WDEPTH,
                 cfloat* CFORCE, cfloat* CMOMT, int EDUNIT, int NBUG, int WETELM, float VCUR2, const cfloat* BASVEL,
                 int DRGFLG, cfloat DPHI, cfloat DELTHA, float WFREQ, int KBD, float EXTAMP, float WVAMP, int& PIERCE,
                 cfloat& CWPFRC, bool GET_TOP_DRAG, cfloat& CQDBOT, cfloat& CQDTOP) {
  semi_run::Context& run = semi_run::context();
  // Debug output and the out-of-plane warning are written on every call.
  if (NBUG != 0 || DIRMEM[1] != 0.0f) {
    MEMFRC(LEN, RBASE, DIRMEM, KX, KY, WVK, WDEPTH, CFORCE, CMOMT, EDUNIT, NBUG, WETELM, VCUR2, BASVEL, DRGFLG, DPHI,
           DELTHA, WFREQ, KBD, EXTAMP, WVAMP, PIERCE, CWPFRC, GET_TOP_DRAG, CQDBOT, CQDTOP);
    return;
  }
  const bool f1 = run.mem_precision1, f2 = run.mem_precision2, f3 = run.mem_simpson_cap;
  const semi_kept::KeptCalls<kKeyWords, Results>::Key key{bits(LEN),         bits(RBASE[0]),    bits(RBASE[1]),      bits(RBASE[2]),
                bits(DIRMEM[0]),   bits(DIRMEM[1]),   bits(DIRMEM[2]),     bits(KX),
                bits(KY),          bits(WVK),         bits(WDEPTH),        static_cast<std::uint32_t>(WETELM),
                bits(VCUR2),       bits(BASVEL[0].real()), bits(BASVEL[0].imag()), bits(BASVEL[1].real()),
                bits(BASVEL[1].imag()), bits(BASVEL[2].real()), bits(BASVEL[2].imag()), static_cast<std::uint32_t>(DRGFLG),
                bits(DPHI.real()), bits(DPHI.imag()), bits(DELTHA.real()), bits(DELTHA.imag()),
                bits(WFREQ),       bits(EXTAMP),      bits(WVAMP),         GET_TOP_DRAG ? 1u : 0u,
                f1 ? 1u : 0u,      f2 ? 1u : 0u,      f3 ? 1u : 0u,        0u};
  if (const Results* e = g_kept.find(key)) {
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] = e->CFORCE[k];
      CMOMT[k] = e->CMOMT[k];
    }
    PIERCE = e->PIERCE;
    CWPFRC = e->CWPFRC;
    CQDBOT = e->CQDBOT;
    CQDTOP = e->CQDTOP;
    return;
  }
  MEMFRC(LEN, RBASE, DIRMEM, KX, KY, WVK, WDEPTH, CFORCE, CMOMT, EDUNIT, NBUG, WETELM, VCUR2, BASVEL, DRGFLG, DPHI,
         DELTHA, WFREQ, KBD, EXTAMP, WVAMP, PIERCE, CWPFRC, GET_TOP_DRAG, CQDBOT, CQDTOP);
  // A call that gave a warning (and turned its flag) is not kept.
  if (run.mem_precision1 != f1 || run.mem_precision2 != f2 || run.mem_simpson_cap != f3) return;
  Results e;
  for (int k = 0; k < 3; ++k) {
    e.CFORCE[k] = CFORCE[k];
    e.CMOMT[k] = CMOMT[k];
  }
  e.PIERCE = PIERCE;
  e.CWPFRC = CWPFRC;
  e.CQDBOT = CQDBOT;
  e.CQDTOP = CQDTOP;
  g_kept.keep(key, e);
}
