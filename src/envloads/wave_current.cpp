// Wave-current interaction of the drift models.
#include "envloads/wave_current.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "envloads/run_context.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "vexnal/rootfind.h"
#include "vexnal/waves.h"

// Finds by bracketed root search the wave number of a wave on a current and the transverse
// wave-number component along a hull, and gives the group speed. RTMI1 takes a bare function, so
// the parameters reach the residuals through shared records: WAVCURVEC fills LOCALCS before it
// searches DISPRS2, and LOCALQ must be filled before GETVKY searches VKYFUN. Wave numbers already
// found are kept in the run state.
float DISPRS2(float& X) {
  const float d = LOCALCS.OMEGATMP - LOCALCS.CURTMP * X;
  return d * d - X * std::tanh(X);
}

void WAVCURVEC(float OMEGA, float CURCST, float& WVVEC, int IOSCRN) {
  LOCALCS.OMEGATMP = OMEGA;
  LOCALCS.CURTMP = CURCST;
  // A search that returns reads and writes nothing else: the one for the same
  // pair is kept.
  const std::uint32_t key[2] = {std::bit_cast<std::uint32_t>(OMEGA), std::bit_cast<std::uint32_t>(CURCST)};
  const std::uint32_t h = ((2166136261u ^ key[0]) * 16777619u ^ key[1]) * 16777619u;
  envl::WaveCurrentMemo& memo = envl::envloads_run().drift.wave_current;
  // The mask yields a slot below kWaveCurrentSlots only if that is a power of two.
  const int slot = static_cast<int>(h & (envl::kWaveCurrentSlots - 1));
  if (const int at = memo.slots.find(slot); at >= 0) {
    const envl::WaveCurrentMemo::Entry& e = memo.entry[at];
    // Different pairs can share a slot, so both keys are compared bit for bit.
    if (e.key[0] == key[0] && e.key[1] == key[1]) {
      WVVEC = e.kh;
      return;
    }
  }
  auto keep = [&](float kh) {
    envl::WaveCurrentMemo::Entry& kept = memo.entry[memo.slots.take(slot)];
    kept.key[0] = key[0];
    kept.key[1] = key[1];
    kept.kh = kh;
  };
  // In a following current OMEGA - CURCST K vanishes here, so the residual is negative while at 0
  // it is OMEGA squared. OMEGA 1 and CURCST 0.1 give the bracket 0 to 10, with residuals 1 and
  // about -10.
  float upper = std::fabs(OMEGA / CURCST);
  for (int pass = 0; pass <= 20; ++pass) {
    float x = 0.0f, f = 0.0f;
    int ier = 0;
    RTMI1(x, f, DISPRS2, 0.0f, upper, 1.0e-5f, 0.0f, 100, ier);
    if (ier == 0) {
      WVVEC = x;
      keep(x);
      return;
    }
    if (ier == 1) {
      qio::lwrite(qio::kScreenUnit, {" >>> In WAVCURVEC; IER = ", ier});
      qio::write_line(qio::kScreenUnit, "     Contact Marvane; press \"C\" + <RETURN> to continue");
      // Unattended runs stop at once; at the console one character is awaited.
      qio::stop_after_pause(qio::kExitError, [&] {
        if (!qio::server_mode(IOSCRN)) (void)qio::read_answer(qio::kKeyboardUnit);
      });
    }
    // No sign change yet: widen the bracket, for 21 tries in all.
    upper *= 2.0f;
  }
  WVVEC = 0.0f;
  // The zero is kept too, which spares a blocked wave the 21 searches next time.
  keep(0.0f);
}

float GRPVEL(float WK, float W, float DEPTH, float G) {
  float c = 0.5f * std::sqrt(G / WK);
  if (W < 0.0f) c = -c;
  const float kh = WK * DEPTH;
  // cosh times sinh is half of sinh 2kh. Above 30 the term is negligible, and skipping it keeps
  // the product from overflowing.
  if (kh <= 30.0f) c *= 1.0f + kh / (std::cosh(kh) * std::sinh(kh));
  return c;
}

float VKYFUN(float& YY) {
  return 1.0f - std::pow(LOCALQ.ALPHAX * LOCALQ.ALPHAX + YY * YY, 0.25f) - LOCALQ.BETAX * YY;
}

float VKYPFUN(float& YY) {
  // VKYFUN's derivative times -2 (ALPHAX^2 + YY^2)^0.75.
  return YY + 2.0f * LOCALQ.BETAX * std::pow(LOCALQ.ALPHAX * LOCALQ.ALPHAX + YY * YY, 0.75f);
}

void GETVKY(float& YY, float GUESSH, int IOSCRN, int KBD) {
  float f = 0.0f;
  int ier = 0;
  float x = 0.0f;
  RTMI1(x, f, VKYFUN, 0.0f, GUESSH, 1.0e-6f, 0.0f, 100, ier);
  if (ier == 0) {
    YY = x;
    return;
  }
  if (ier == 2) {
    YY = 0.0f;
    return;
  }
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " ++> Iteration overflow in GETVKY; IER = " + qio::fmt_i(ier, 2));
  qio::write_line(IOSCRN, "     Please report this ocurrence to Marvane");
  qio::write_line(IOSCRN, "");
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}
