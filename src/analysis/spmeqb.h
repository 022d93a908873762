// The mean equilibrium of a vessel moored at a single point or by a turret:
// the heading scan PNTEQB and the plan-offset search SPMEQB.
#pragma once
#include <cstdint>
#include <span>

// Heading scan: zeros of the environmental yaw moment over one turn in
// brackets of about 2 degrees, from -0.5 rad.  TNKANG is the heading word the
// trial headings are stored in (SPMEQB passes EQUILB's VESANG); it returns
// the chosen heading.  ENERGY, TANGLE, SLMANG, LSTABL (30 each): per stored
// heading the energy integral of the moment, the heading within (-pi, pi],
// the global direction of the total force, 1 stable / 0 unstable; ISTAB the
// chosen one (1-based).  NEWEQL = 1 prefers another stable heading.  No
// heading, a root-finder overflow, or a 31st heading stop the run.
void PNTEQB(float& TNKANG, std::span<float> ENERGY, std::span<float> TANGLE, std::span<std::int32_t> LSTABL,
            std::int32_t& ISTAB, std::span<float> SLMANG, int IOSCRN, int NEWEQL);

// Plan offset of lines LOCAL2 MINLN..MAXLN at the scanned heading (ENVRON)
// or the present one (quiescent); OFFMAX the offset scale.  Leaves XCGVAR,
// YCGVAR, VESANG (within (-pi, pi]), TRTNGL and the candidate headings in
// EQUILB; FXENV, FYENV cleared.
void SPMEQB(bool ENVRON, float OFFMAX);
