// The RAO refresh for a vessel heading.
#include "vessel/rao_refresh.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <utility>

#include "session/case_record.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_keep.h"
#include "vessel/relrao.h"
#include "vessel/user_raos.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace rao_refresh {
namespace {
SavedState g_state;
}  // namespace

SavedState& saved_state() { return g_state; }
// The fresh state has FRSTIM true, so the next RELRAOUP recomputes instead of restoring the zeroed
// SAVED_RAOS.
void reset_saved_state() { g_state = SavedState{}; }

}  // namespace rao_refresh

// ISPM matters only for types 10 and 13, where every value but 2 takes the second name. For
// example, 13 with ISPM 1 gives UTANKRAO.txt, while type 7 gives USERRAOS.txt whatever ISPM is.
void USRDATSEL(int CREATR, int ISPM, std::string& USRDAT) {
  if (CREATR == 13) {
    USRDAT = ISPM == 2 ? "UBUOYRAO.txt" : "UTANKRAO.txt";
  } else if (CREATR == 10) {
    USRDAT = ISPM == 2 ? "UTUGSRAO.txt" : "UBARGRAO.txt";
  } else {
    USRDAT = "USERRAOS.txt";
  }
}

namespace {


// Clears the RMS, rate and variance members that a statistics refresh
// combines into (groups 3 and 6 of PASCOM), keeping bandwidths and peaks.
void clear_combined_statistics(PascomRecord& pc) {
  float* rms_rate[] = {
      &pc.WSGRMS,    &pc.WSWRMS,    &pc.WHVRMS,    &pc.WRLRMS,    &pc.WPTRMS,    &pc.WYWRMS,    &pc.WSGRMSDOT,
      &pc.WSWRMSDOT, &pc.WHVRMSDOT, &pc.WRLRMSDOT, &pc.WPTRMSDOT, &pc.WYWRMSDOT, &pc.WXGRMS,    &pc.WYGRMS,
      &pc.WXGRMSDOT, &pc.WYGRMSDOT, &pc.GWSIG1,    &pc.GWSIG2,    &pc.GWSIG3,    &pc.GWSIG4,    &pc.GWSIG1DOT,
      &pc.GWSIG2DOT, &pc.GWSIG3DOT, &pc.GWSIG4DOT, &pc.ACXRMS1,   &pc.ACYRMS1,   &pc.ACZRMS1,   &pc.ACXDOT1,
      &pc.ACYDOT1,   &pc.ACZDOT1,   &pc.ACXRMS2,   &pc.ACYRMS2,   &pc.ACZRMS2,   &pc.ACXDOT2,   &pc.ACYDOT2,
      &pc.ACZDOT2,   &pc.ACXRMS3,   &pc.ACYRMS3,   &pc.ACZRMS3,   &pc.ACXDOT3,   &pc.ACYDOT3,   &pc.ACZDOT3,
      &pc.ACXRMS4,   &pc.ACYRMS4,   &pc.ACZRMS4,   &pc.ACXDOT4,   &pc.ACYDOT4,   &pc.ACZDOT4,   &pc.WMOONRMS,
      &pc.WMOONRMSDOT, &pc.MOORCTR_Z_VAR, &pc.BOW_Z_VAR, &pc.GWSIG1_X, &pc.GWSIG2_X, &pc.GWSIG3_X, &pc.GWSIG4_X,
      &pc.WMOON_X};
  for (float* m : rms_rate) *m = 0.0f;
}

}  // namespace

void RELRAOUP(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  WavcomRecord& wc = wavcom();
  PascomRecord& pc = pascom();
  rao_refresh::SavedState& st = rao_refresh::saved_state();
  const int nwp = t.NWP;

  // RELRAO folds each system into the stored RMS by root sum of squares: 3 from the sea and 4 from
  // a swell give 5. A second pass without this clearing would give 7.07.
  if (DOSPEC) clear_combined_statistics(pc);
  if (FORCE_NEW_RAO) st.N_WAVE_SYSTEMS = 3;
  for (int IWAVID = 1; IWAVID <= 3; ++IWAVID) {
    const int on = IWAVID == 1 ? t.LRANDM : (IWAVID == 2 ? t.LSWELL : t.LSWEL2);
    if (on == 0) {
      --st.N_WAVE_SYSTEMS;
      continue;
    }
    if (ITYPFLG == 1) {
      const float hdg = IWAVID == 1 ? t.SEAHDG[0] : (IWAVID == 2 ? t.SWLHDG : t.SWLHDG2);
      // TNKANG is in radians and the wave headings in degrees: a sea at 90 with TNKANG 0.5 gives
      // 90 - 28.65 = 61.35.
      RELDEG = hdg - TNKANG * kDegPerRad;
    }
    // RELRAO takes its wave angle from RAOANG(IRAO), so both are set here even when the RAOs are
    // only restored.
    wc.IRAO = 1;
    h.RAOANG[0] = REDDEG(RELDEG);
    // VGLDIR is turned by the vessel heading for the recompute only. The kept value must go back
    // before the next system, or the heading would be subtracted twice.
    const float kept_course = t.VGLDIR();
    t.VGLDIR() = REDDEG(t.VGLDIR() - TNKANG * kDegPerRad);

    // Both differences are against the last recompute, not the last call, so small steps add up:
    // two turns of 0.015 rad reach 0.03 and pass the 0.02 limit.
    const float dA = std::fabs(REDRAD_SYM(st.LAST_VESANG - TNKANG));
    const float dD = std::fabs(st.LAST_DELTA_DRAFT - pc.DELTA_DRAFT);
    if (FORCE_NEW_RAO || st.FRSTIM || dA > 0.02f || dD > 0.2f) {
      const int n = st.N_WAVE_SYSTEMS;
      if (n == 1 || (n == 2 && IWAVID == 2) || (n == 3 && IWAVID == 3)) st.FRSTIM = false;
      st.LAST_VESANG = REDRAD(TNKANG);
      st.LAST_DELTA_DRAFT = pc.DELTA_DRAFT;
      if (t.AUXVSH() == 0) {
        rao_keep::rebuild();
        // Heave, roll and pitch are zeroed before the copy below is taken, so a later restore
        // brings back the zeros too.
        if (pc.QUASQUENCH == 1) {
          for (h.IW = 1; h.IW <= nwp; ++h.IW) {
            INDXUP();
            h.cx(h.LHV) = {0.0f, 0.0f};
            h.cx(h.LRL) = {0.0f, 0.0f};
            h.cx(h.LPT) = {0.0f, 0.0f};
          }
        }
      } else {
        hulls::hull_characterize();
        int pass = 0;
        hulls::hull_forces(pass);
        pass = 5;
        hulls::hull_forces(pass);
        std::string usrdat;
        USRDATSEL(t.SIMTYP, t.ISPM, usrdat);
        USRRAO(usrdat);
      }
      // SAVED_RAOS has room for 100 frequencies, so NWP must not exceed that. The const view reads
      // the responses without marking their pages.
      for (h.IW = 1; h.IW <= nwp; ++h.IW) {
        INDXUP();
        for (int dof = 1; dof <= 6; ++dof)
          st.SAVED_RAOS[IWAVID - 1][dof - 1][h.IW - 1] = std::as_const(h).response(dof)[h.IW - 1];
      }
    } else {
      // The six response views are taken (and their pages marked) once.
      std::complex<float>* resp[6];
      for (int dof = 1; dof <= 6; ++dof) resp[dof - 1] = h.response(dof).data();
      for (h.IW = 1; h.IW <= nwp; ++h.IW) {
        INDXUP();
        for (int dof = 1; dof <= 6; ++dof) resp[dof - 1][h.IW - 1] = st.SAVED_RAOS[IWAVID - 1][dof - 1][h.IW - 1];
      }
    }
    t.VGLDIR() = kept_course;
    // RELRAO reads the responses now in the work array, so it must run before the next system
    // overwrites them.
    RELRAO(TNKANG, DOSPEC, IWAVID);
  }
  if (ITYPFLG == 0) {
    // The sea column is the source when the sea is active, otherwise the swell column is. The
    // second swell's column is left alone.
    const int from = t.LRANDM != 0 ? 0 : 1;
    const int to = 1 - from;
    for (int i = 0; i < nwp; ++i) {
      pc.RLRAO2[to][i] = pc.RLRAO2[from][i];
      pc.FDRGLAT[to][i] = pc.FDRGLAT[from][i];
      pc.MDRGLAT[to][i] = pc.MDRGLAT[from][i];
      pc.RLRAOH2[to][i] = pc.RLRAOH2[from][i];
    }
  }
}
