#include "analysis/eqfind.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "analysis/turret_torque.h"
#include "linestatics/line_drag.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/spring.h"
#include "session/case_record.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/random.h"
#include "vexnal/rootfind.h"
#include "vexnal/tables.h"
#include "vexnal/vecpac.h"
#include "analysis/planar_search.h"

namespace eqenv {
namespace {
Environment g_env{};
}
Environment bind(Environment env) {
  const Environment old = g_env;
  g_env = env;
  return old;
}
Environment bound() { return g_env; }
}  // namespace eqenv

namespace eqsearch {

Loads mooring(float x, float y, float heading, int MINLN, int MAXLN, bool spm) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  LincomRecord& L = LINCOM;
  const float rv[2] = {x, y};
  Loads m;
  float fz = 0, tx = 0, ty = 0;
  FMOOR(m.fx, m.fy, fz, tx, ty, m.mz, rv, heading, t.VESAN0(), e.TRTNGL, e.TRTNG0, L.HLOD, t.ANGDEP, L.ANGDPP,
        L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, L.RANC, L.RANCP, t.RFLD, L.LINEID, MINLN, MAXLN,
        t.NUMTAB(), t.XSALM(), 0.0f, 0.0f, t.NBUG, t.EDUNIT, kKeyboard, 0, t.XSALM(), spm);
  return m;
}

Loads environment(bool envron, bool line_drag, float heading) {
  Loads env;
  if (envron) {
    const eqenv::Environment b = eqenv::bound();
    if (b.force == nullptr || b.moment == nullptr) qio::internal_error("EQFIND: no environmental loads bound");
    b.force(env.fx, env.fy, heading);
    if (line_drag) {
      const LincomRecord& L = LINCOM;
      env.fx += L.FCURNT_LNS * std::cos(L.CURF_ANG_LINS - heading);
      env.fy += L.FCURNT_LNS * std::sin(L.CURF_ANG_LINS - heading);
    }
    env.mz = b.moment(heading);
  }
  ROT2D(env.fx, env.fy, heading);
  return env;
}

[[noreturn]] void fatal_unknown(int edunit) {
  qio::fwrite(edunit, "(/,' ++> Fatal Condition: Equilibrium condition determination',/,"
                      "'      failed for unknown reasons',/)", {});
  qio::stop_after_pause(qio::kExitError, [&] {
    int lb = 0;
    PRSRET(edunit, kKeyboard, lb);
  });
}

void trace_values(int edunit, const char* label, std::initializer_list<float> values) {
  qio::fwrite(edunit, "(1X,A)", {label});
  qio::Items items;
  for (float v : values) items.emplace_back(v);
  qio::fwrite(edunit, "(6E12.4)", items);
}

namespace {
float turret_torque_ref(float& a) { return TRTTRQ(a); }
}  // namespace

bool free_turret_angle(int edunit, bool stop_on_code) {
  EquilbRecord& e = equilb();
  for (int tries = 1;; ++tries) {
    const float s1 = e.TRTNGL - kPi / 2.0f, s2 = e.TRTNGL + kPi / 2.0f;
    float value = 0.0f;
    int ier = 0;
    RTMI1(e.TRTNGL, value, vexnal::RealFn(&turret_torque_ref), s1, s2, 1e-6f, 0.0f, 100, ier);
    if (stop_on_code && ier != 0) {
      qio::lwrite(edunit, {" IER = ", ier, " in turret orientation calc"});
      qio::stop_after_pause(qio::kExitError, [&] {
        int lb = 0;
        PRSRET(edunit, kKeyboard, lb);
      });
    }
    const float d = TRTTRQ(e.TRTNGL) - TRTTRQ(e.TRTNGL + 0.1f);
    if (d >= 0.0f) return true;
    if (tries == 2) fatal_unknown(edunit);
    e.TRTNGL += kPi;
  }
}

float single_line_radius(float force) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  qio::check_index(t.HAWSTP, 150, "hawser line type");
  const std::span<const float> sep(&L.SEPVES[t.HAWSTP - 1][layer - 1][0], 90);
  const std::span<const float> hlod(L.HLOD, 90);
  int ier = 0, mn = 1;
  BSRCH(hlod, force, ier, mn, t.NUMTAB());
  float R = 0.0f;
  INTERP(hlod, sep, force, R, mn);
  return R - sep[0];
}

void line_current_drag(int MINLN, int MAXLN) {
  LincomRecord& L = LINCOM;
  float tcur = 0, xyg = 0, xyb = 0;
  bool sprd = false;
  LINDRG(MINLN, MAXLN, L.RANCP, L.ZANCP, L.ANGDPP, L.FCURNT_LNS, L.CURF_ANG_LINS, tcur, xyg, xyb, L.FCLTOT,
         L.FCLPAR, L.FCLPRP, false, L.DZ_CRNT_FLEX, L.DTZ_CRNT_FLEX, sprd);
}

}  // namespace eqsearch

void EQFIND(bool ENVRON, float OFFMAX, bool /*DPON*/) {
  using namespace eqsearch;
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  LocalRecord& loc = local_scratch();
  LincomRecord& L = LINCOM;
  const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;
  const int edunit = t.EDUNIT;

  // 1. Entry.
  if (t.NBUG0 == 1) {
    qio::lwrite(edunit, {" ### In EQFIND:"});
    INBUG(t.NBUG, edunit, kKeyboard);
  } else {
    t.NBUG = 0;
  }
  e.FXENV = e.FYENV = e.TZENV = 0.0f;
  e.XCGVAR = e.YCGVAR = e.ZCGVAR = 0.0f;
  e.VESANG = t.VESAN0();
  const bool line_drag = t.LCURML != 0 && t.LCURNT != 0;
  if (ENVRON && line_drag) line_current_drag(MINLN, MAXLN);
  const float EPSPX = 1e-4f * (t.BTOUCH != 0 ? t.DEPTH : t.SHORTY);
  const float EPSPY = EPSPX;
  const float EPSPZ = 0.001f;
  const bool spm = t.LSPM() != 0;
  const bool PNTTRT = spm && point_turret(MINLN, MAXLN);
  int NEWTRY = 0, UNSTAB = 0, UNSTB2 = 0, NEWTST = 0, ITRY = 0;
  float ANGTMP = 0.0f;
  bool LSPM_LOCAL = false;
  Loads env;  // environment of the current iterate (global axes)
  float DXEST = 0, DYEST = 0, DZEST = 0;
  float* DFX = loc.DFX();
  float* DFY = loc.DFY();
  float* DFZ = loc.DFZ();
  float* FNET = loc.FNET();
  float* GNET = loc.GNET();

  enum class Step { kStart, kAttempt, kEndAttempt, kPost };
  Step step = Step::kStart;
  for (;;) {
    if (step == Step::kStart) {
      // 2. Start point.
      e.VESANG = t.VESAN0();
      e.ZCGVAR = 0.0f;
      if (NEWTRY == 0) {
        if (MINLN == MAXLN) {
          e.XCGVAR = -OFFMAX * std::cos(t.VESAN0());
          e.YCGVAR = -OFFMAX * std::sin(t.VESAN0());
        } else {
          e.XCGVAR = e.YCGVAR = 0.0f;
        }
      } else {
        e.XCGVAR = static_cast<float>(NEWTRY) * env.fx;
        e.YCGVAR = static_cast<float>(NEWTRY) * env.fy;
      }
      ITRY = 0;
      step = Step::kAttempt;
    }

    if (step == Step::kAttempt) {
      // 3-4. One attempt of up to 100 Newton iterations.
      int ITRATN = 0;
      float XCUM = 0, YCUM = 0, ZCUM = 0;
      step = Step::kEndAttempt;
      while (ITRATN < 100) {
        env = environment(ENVRON, line_drag, e.VESANG);
        if (spm) {
          if (t.LOCK_TRT == 1 || PNTTRT) {
            e.TRTNGL = e.VESANG;
            LSPM_LOCAL = false;
          } else {
            LSPM_LOCAL = true;
            free_turret_angle(edunit, false);
          }
        } else {
          LSPM_LOCAL = false;
        }

        const float x = e.XCGVAR, y = e.YCGVAR, psi = e.VESANG;
        const Loads m0 = mooring(x, y, psi, MINLN, MAXLN, LSPM_LOCAL);
        FNET[0] = m0.fx + env.fx;
        FNET[1] = m0.fy + env.fy;
        FNET[2] = m0.mz + env.mz;
        const Loads mx = mooring(x + EPSPX, y, psi, MINLN, MAXLN, LSPM_LOCAL);
        const Loads my = mooring(x, y + EPSPY, psi, MINLN, MAXLN, LSPM_LOCAL);
        // Heading probe: the record holds the probed heading while the loads are
        // evaluated, since the force models read the heading there too.
        const float psi_p = psi + EPSPZ;
        e.VESANG = psi_p;
        const Loads envz = environment(ENVRON, line_drag, psi_p);
        const Loads mz = mooring(x, y, psi_p, MINLN, MAXLN, LSPM_LOCAL);
        e.VESANG = psi;
        DFX[0] = (mx.fx - m0.fx) / EPSPX;
        DFX[1] = (mx.fy - m0.fy) / EPSPX;
        DFX[2] = (mx.mz - m0.mz) / EPSPX;
        DFY[0] = (my.fx - m0.fx) / EPSPY;
        DFY[1] = (my.fy - m0.fy) / EPSPY;
        DFY[2] = (my.mz - m0.mz) / EPSPY;
        DFZ[0] = (mz.fx + envz.fx - FNET[0]) / EPSPZ;
        DFZ[1] = (mz.fy + envz.fy - FNET[1]) / EPSPZ;
        DFZ[2] = (mz.mz + envz.mz - FNET[2]) / EPSPZ;

        const bool col0 = DFZ[0] == 0.0f && DFZ[1] == 0.0f && DFZ[2] == 0.0f;
        const bool row0 = DFX[2] == 0.0f && DFY[2] == 0.0f && DFZ[2] == 0.0f;
        const int NDETRM = (col0 || row0) ? 2 : 3;
        const float DENOM = DETERM(DFX, DFY, DFZ, NDETRM);
        if (DENOM == 0.0f) {
          if (FNET[0] == 0.0f && FNET[1] == 0.0f && FNET[2] == 0.0f) {
            step = Step::kPost;
            break;
          }
          if (!ENVRON) {
            qio::fwrite(edunit, "(/,' ++> Warning: Singular denominator in orientation',' iteration loop.',/)",
                        {});
            t.LBACK = 0;
            SERV_ABORT(edunit, kKeyboard, t.LBACK);
            if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
            step = Step::kPost;
            break;
          }
          NEWTRY += 1;
          if (NEWTRY > 50) fatal_unknown(edunit);
          step = Step::kStart;
          break;
        }

        GNET[0] = x * DFX[0] + y * DFY[0] - FNET[0];
        GNET[1] = x * DFX[1] + y * DFY[1] - FNET[1];
        GNET[2] = 0.0f;
        if (NDETRM == 3) {
          GNET[0] += psi * DFZ[0];
          GNET[1] += psi * DFZ[1];
          GNET[2] = x * DFX[2] + y * DFY[2] + psi * DFZ[2] - FNET[2];
        }
        if (t.NBUG == 1) {
          trace_values(edunit, "GXNET,GYNET,GZNET,XCGVAR,YCGVAR,VESANG", {GNET[0], GNET[1], GNET[2], x, y, psi});
        }
        DXEST = DETERM(GNET, DFY, DFZ, NDETRM) / DENOM - x;
        DYEST = DETERM(DFX, GNET, DFZ, NDETRM) / DENOM - y;
        DZEST = NDETRM == 3 ? DETERM(DFX, DFY, GNET, 3) / DENOM - psi : 0.0f;
        if (std::fabs(DZEST) > 0.75f) DZEST = std::copysign(0.75f, DZEST);
        float px = x + DXEST, py = y + DYEST;
        const float pz = psi + DZEST;
        if (MINLN == MAXLN) {
          const float r = std::sqrt(px * px + py * py);
          if (r > 2.0f * OFFMAX) {
            const float R = single_line_radius(std::sqrt(env.fx * env.fx + env.fy * env.fy));
            px *= R / r;
            py *= R / r;
          }
        }
        if (t.NBUG == 1) {
          trace_values(edunit, "NEWSTUFF: DXEST,XCGVAR,DYEST,YCGVAR,DZEST,VESANG", {DXEST, px, DYEST, py, DZEST, pz});
        }
        e.XCGVAR = px;
        e.YCGVAR = py;
        e.VESANG = pz;
        if (ITRATN > 2) {
          auto ratio = [](float a, float b) { return b == 0.0f ? 0.0f : std::fabs(a) / std::fabs(b); };
          const float TESTX = ratio(DXEST, px), TESTY = ratio(DYEST, py), TESTZ = ratio(DZEST, pz);
          const float TESTFX = ratio(FNET[0], m0.fx), TESTFY = ratio(FNET[1], m0.fy);
          const float TESTFZ = ratio(FNET[2], m0.mz);
          if (t.NBUG == 1) {
            trace_values(edunit, "XCGVAR,YCGVAR,VESANG", {px, py, pz});
            trace_values(edunit, "TESTX,TESTY,TESTZ,EPSPX,EPSPY,EPSPZ,DXEST,DYEST,DZEST",
                  {TESTX, TESTY, TESTZ, EPSPX, EPSPY, EPSPZ, DXEST, DYEST, DZEST});
          }
          const bool conv = (TESTX < 1e-4f || std::fabs(DXEST) < 0.001f) &&
                            (TESTY < 1e-4f || std::fabs(DYEST) < 0.001f) &&
                            (TESTZ < 1e-4f || std::fabs(DZEST) < 1e-4f) &&
                            (TESTFX < 0.001f || std::fabs(FNET[0]) < 0.1f) &&
                            (TESTFY < 0.001f || std::fabs(FNET[1]) < 0.1f) &&
                            (TESTFZ < 0.001f || std::fabs(FNET[2]) < 1.0f);
          if (conv) {
            step = Step::kPost;
            break;
          }
        }
        ITRATN += 1;
        XCUM += px;
        YCUM += py;
        ZCUM += pz;
      }
      if (step == Step::kEndAttempt) {
        // 5. End of an unsuccessful attempt: averaged, jittered restart point.
        const float u1 = vexnal::uniform_random();
        const float u2 = vexnal::uniform_random();
        const float u3 = vexnal::uniform_random();
        const float n = static_cast<float>(ITRATN);
        e.XCGVAR = XCUM / n + 0.2f * u1;
        e.YCGVAR = YCUM / n + 0.2f * u2;
        e.VESANG = ZCUM / n + 0.2f * u3 / kDegPerRad;
        float dfx = 0, dfy = 0, dplus = 0;
        SPRING(0.0f, 0.0f, 0.1f, dfx, dfy, dplus, MINLN, MAXLN, ENVRON, LSPM_LOCAL);
        if (dplus < 0.0f) {
          UNSTB2 += 1;
          float dm = 0;
          SPRING(0.0f, 0.0f, -0.1f, dfx, dfy, dm, MINLN, MAXLN, ENVRON, LSPM_LOCAL);
          const float dminus = -dm;
          const float s = dplus < dminus ? 1.0f : -1.0f;
          if (UNSTB2 <= 3) {
            const float turn[3] = {kPi, kPi / 2.0f, kPi / 4.0f};
            e.VESANG += s * turn[UNSTB2 - 1];
            step = Step::kAttempt;
            continue;
          }
        }
        if (ITRY <= 8) {
          ITRY += 1;
          step = Step::kAttempt;
          continue;
        }
        qio::fwrite(edunit, "(/,' ++> Iteration failure in mean position determination after ',I4,' attempts;',/)",
                    {ITRY * 100});
        qio::fwrite(edunit, "(' Current Position error estimates {x,y,yaw (deg)}:    ',3E10.2)",
                    {DXEST, DYEST, DZEST * kDegPerRad});
        qio::fwrite(edunit, "(' Current Net Force/Moment error estimates {x,y,yaw}:  ',3E10.2)",
                    {FNET[0], FNET[1], FNET[2]});
        qio::fwrite(edunit, "(/,' Enter 99 to continue with current best estimate OR...')", {});
        ABORT3(edunit, kKeyboard, t.LBACK);
        if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
        if (t.LBACK == 99) {
          step = Step::kPost;
        } else {
          ITRY += 1;
          step = Step::kAttempt;
          continue;
        }
      }
    }

    if (step == Step::kPost) {
      // 6. After convergence or acceptance.
      if (t.SIMTYP == 14) {
        float fx = 0, fy = 0, fz = 0, tx = 0, ty = 0, tz = 0;
        const float rv[2] = {e.XCGVAR, e.YCGVAR};
        FMOOR(fx, fy, fz, tx, ty, tz, rv, e.VESANG, t.VESAN0(), e.TRTNGL, e.TRTNG0, L.HLOD, t.ANGDEP, L.ANGDPP,
              L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, L.RANC, L.RANCP, t.RFLD, L.LINEID, 1,
              t.NLINE[0], t.NUMTAB(), t.XSALM(), 0.0f, 0.0f, t.NBUG, edunit, kKeyboard, 0, t.XSALM(), LSPM_LOCAL);
        e.ZCGVAR = (fz - e.FZMREQ) / (t.AWP() * wavcom().RANCOF);
      } else {
        e.ZCGVAR = 0.0f;
      }
      float dfx = 0, dfy = 0, drop = 0;
      SPRING(0.0f, 0.0f, 0.1f, dfx, dfy, drop, MINLN, MAXLN, ENVRON, LSPM_LOCAL);
      if (drop < 0.0f) {
        UNSTAB += 1;
        if (UNSTAB % 4 == 0) {
          qio::fwrite(edunit, "(' ++> Having difficulty finding a stable equilibrium...')", {});
          qio::fwrite(edunit, "('     Current number of failed attempts = ',I2)", {UNSTAB});
          SERV_ABORT(edunit, kKeyboard, t.LBACK);
          if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
        }
        const float turn[3] = {kPi, kPi / 2.0f, kPi / 4.0f};
        e.VESANG += UNSTAB <= 3 ? turn[UNSTAB - 1] : static_cast<float>(UNSTAB - 3) * 0.1f;
        step = Step::kAttempt;
        continue;
      }
      if (t.NBUG == 1) {
        qio::fwrite(edunit, "(' ++> All done!: IEQSET = ',/,I5)", {0});
      }
      if (t.NEWEQL == 1 && NEWTST <= 5) {
        NEWTST += 1;
        if (!(NEWTST > 1 && std::fabs(ANGTMP - e.VESANG) > 2.0f * EPSPZ)) {
          ANGTMP = e.VESANG;
          const float turn[6] = {3.0f * kPi / 2.0f, kPi, kPi / 2.0f, kPi / 4.0f, kPi / 10.0f, 0.0f};
          e.VESANG += turn[NEWTST - 1];
          step = Step::kAttempt;
          continue;
        }
      }
      e.VESANG = ANGSYM(e.VESANG);
      return;
    }
  }
}
