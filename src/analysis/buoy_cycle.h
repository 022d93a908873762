// The buoy wave-cycle response BUYDYN: the quasi-static response of a moored
// body to one regular wave cycle on top of a steady external load (force
// FXXTRN.., moment TXXTRN.., global axes).  The excitation of the chosen
// period comes from the vessel characterization and the hull force pass at the
// first RAO heading; the phase is stepped through 38 steps of 10 degrees
// (0 .. 370), each a six-degree-of-freedom equilibrium (EQFND2), and the
// results are printed through the offset-table printer TBLOT1 on TPCM IUNIT:
// tables 99, 95, 97, 96, 94, 98 (97 and 94 for a buoy-and-hawser mooring
// only) and the per-line tables 1, 3 and 12, all as table kind 6 with NOCUT 1.
//
// Leaves HIMEM laid out again (IW and the mode pointers of the chosen period,
// IREP 1), LINCOM DSLOPE 0 and the scratch of the last line, EQUILB ROTVAL 0
// before every step; the case headings, IPLOTS and NEGSUM are restored.
#pragma once
#include <cstdint>
#include <span>

#include "analysis/offset_tables.h"

void BUYDYN(float FXXTRN, float FYXTRN, float FZXTRN, float TXXTRN, float TYXTRN, float TZXTRN);

// The steps the response relies on, replaceable by tests: the hull force pass
// (characterization and the heading-mode force call), the equilibrium solver
// (EQFND2's argument list) and the table printer (TBLOT1's).
struct BuoyCycleHooks {
  void (*hull_pass)();
  void (*equilibrium)(std::span<float> FEXT, std::span<float> XVEC, int INCVAL, float& PITANG, float& ROLANG,
                      float& YAWANG, std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT,
                      std::span<float> TOPAN, std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ,
                      std::span<float> BOTTH, float& FGXTMP, float& FGYTMP, float& FGZTMP, float& TGXTMP,
                      float& TGYTMP, float& TGZTMP, float& FVXTMP, float& FVYTMP, float& FVZTMP, float& TVXTMP,
                      float& TVYTMP, float& TVZTMP, std::span<float> LINERG, float& ERGMOR, int FCVES, int TQVES,
                      std::span<const float> FAPPNT, int& ILAYR, float& DELLAY, int& QUITFG, int& ITFAIL, int MINLN,
                      int MAXLN, int& IOFLAG);
  void (*print)(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A,
                int& NROW);
};

// Binds new hooks and returns the previous ones.
BuoyCycleHooks set_buoy_cycle_hooks(const BuoyCycleHooks& hooks);
// The hooks of a run: VESL1 then the hull family's force call in heading mode,
// EQFND2 and TBLOT1.
BuoyCycleHooks default_buoy_cycle_hooks();
