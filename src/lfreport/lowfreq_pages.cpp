// The low-frequency motion report pages.
#include "lfreport/lowfreq_pages.h"

#include <algorithm>
#include <cmath>

#include "envloads/nlncor.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/units_labels.h"

namespace {

// Element k (from 1) of a per-mode group.
float el(std::span<const float, 51> g, int k) { return g[static_cast<std::size_t>(k - 1)]; }

// The 15 characters of 'Damping due to ' and the 30 of the label make 45, the same width as the
// fixed-text damping rows, so the values stay in one column. The value is printed as given;
// callers scale it to percent first.
void percent_row(int u, const char* label, float value) {
  qio::fwrite(u, "(7X,'Damping due to ',A,F10.2,' percent')", {qio::left_field(label, 30), value});
}

// The damping breakdown of a mode, shared by both pages.
void damping_breakdown(std::span<const float, 51> g, int IMOTN) {
  const TPCM& t = tpcm();
  const int u = t.IUNIT;
  // Group damping values become percent through the factor 50, so a stored 0.10 prints as 5.00
  // percent.
  qio::fwrite(u, "(7X,'Still water damping ........................ ',F10.2,' percent')", {50.0f * el(g, 3)});
  if (t.LWIND != 0) percent_row(u, "wind ........................ ", 50.0f * el(g, 4));
  if (t.LCURNT != 0) percent_row(u, "current ..................... ", 50.0f * el(g, 5));
  if (t.LRANDM != 0) percent_row(u, "wave reflection ............. ", 50.0f * el(g, 6));
  // Both drag rows and the swell #2 drag row need LEGDRG to be 0 as well as their source's flag;
  // the reflection rows depend on the source flag alone.
  if (t.LRANDM != 0 && t.LEGDRG == 0) percent_row(u, "wave drag ................... ", 50.0f * el(g, 8));
  if (t.LSWELL != 0) percent_row(u, "swell reflection ............ ", 50.0f * el(g, 7));
  if (t.LSWELL != 0 && t.LEGDRG == 0) percent_row(u, "swell drag .................. ", 50.0f * el(g, 9));
  if (t.LSWEL2 != 0) percent_row(u, "swell #2 reflection ......... ", 50.0f * el(g, 42));
  if (t.LSWEL2 != 0 && t.LEGDRG == 0) percent_row(u, "swell #2 drag ............... ", 50.0f * el(g, 43));
  if ((t.LRANDM != 0 || t.LSWELL != 0) && t.SIMTYP != 11) {
    percent_row(u, "wave-frequency line motions . ", 50.0f * el(g, 22));
  }
  // The thruster values come from the case record rather than the group and are printed without
  // the factor 50. DPRFLG bit 1 governs modes 1 and 2, and DPAFLG bit 1 governs mode 3, so other
  // modes get no thruster row.
  if (BITVAL(t.DPRFLG(), 1) == 1) {
    if (IMOTN == 1) percent_row(u, "dynamic positioning thrusters ", t.DPXDMP());
    if (IMOTN == 2) percent_row(u, "dynamic positioning thrusters ", t.DPYDMP());
  }
  if (BITVAL(t.DPAFLG(), 1) == 1 && IMOTN == 3) percent_row(u, "dynamic positioning thrusters ", t.DPADMP());
  if (t.AUXFRC() == 1) percent_row(u, "User Specified Force #1 ..... ", 50.0f * el(g, 28));
  if (t.AXFC2() == 1) percent_row(u, "User Specified Force #2 ..... ", 50.0f * el(g, 29));
  if (t.AXFC3() == 1) percent_row(u, "User Specified Force #3 ..... ", 50.0f * el(g, 30));
  LINES(u, 1);
  qio::fwrite(u, "(7X,'Total damping from linear sources .......... ',F10.2,' percent')", {50.0f * el(g, 10)});
  if (t.SIMTYP != 11) {
    LINES(u, 1);
    qio::fwrite(u, "(7X,'Linearized square-law line damping ......... ',F10.2,' percent')", {50.0f * el(g, 12)});
  }
  // Element 11 includes the line part held in element 12, so the hull share is the difference:
  // 0.10 and 0.04 give 50 x 0.06 = 3.00 percent.
  qio::fwrite(u, "(7X,'Linearized square-law hull damping ......... ',F10.2,' percent')",
              {50.0f * (el(g, 11) - el(g, 12))});
}

void net_damping(std::span<const float, 51> g) {
  const int u = tpcm().IUNIT;
  LINES(u, 1);
  qio::fwrite(u, "(7X,'Net equivalent linear damping .............. ',F10.2,' percent')", {50.0f * el(g, 13)});
}

// The gust spectral densities at the mode's frequency.
void spectral_densities(int IMOTN) {
  const TPCM& t = tpcm();
  const int u = t.IUNIT;
  // Only two unit systems are told apart here, since every nonzero NUNTS uses metres; the damping
  // and stiffness labels need three.
  const char* unit = t.NUNTS == 0 ? " (ft/s)^2/(rad/s)" : " (m/s)^2/(rad/s)";
  if (t.LWIND == 1) {
    // Modes 2 and 3 have densities of their own; any other mode number takes WNDDEN, and the
    // current row chooses in the same way.
    const float v = IMOTN == 2 ? t.WNDDNY : IMOTN == 3 ? t.WNDDNZ : t.WNDDEN;
    LINES(u, 1);
    qio::fwrite(u, "(7X,'Wind spectral density:    ',E10.3,A)", {v, unit});
  }
  if (t.LCURNT == 1) {
    const float v = IMOTN == 2 ? t.CURDNY : IMOTN == 3 ? t.CURDNZ : t.CURDEN;
    qio::fwrite(u, "(7X,'Current spectral density: ',E10.3,A)", {v, unit});
  }
}

// The F10.2 field of a value divided by a divisor that may be zero.
std::string quotient_field(float numerator, float divisor) {
  // Ten asterisks fill the same width as F10.2, so the row keeps its layout and no division by
  // zero takes place. Only an exact zero is caught; a very small divisor is still divided by.
  if (divisor == 0.0f) return std::string(10, '*');
  return qio::fmt_f(numerator / divisor, 10, 2);
}

// These four tables share the index from unit_index, in the order English, metric, SI. Each label
// starts with a blank because the formats print it directly after the number.
const char* const kTransDamping[3] = {" k.lb/(ft/sec)", " m.ton/(m/sec)", " k.Nwtn/(m/sec)"};
const char* const kRotDamping[3] = {" ft*kip/(rad/sec)", " m.ton*m./(rad/sec)", " k.Nwtn*m./(rad/sec)"};
const char* const kTransStiffness[3] = {" k.lb/ft", " m.ton/m", " k.Nwtn/m"};
const char* const kRotStiffness[3] = {" kip*ft/rad", " m.ton*m./rad", " k.Nwtn*m./rad"};

// Any value other than 0 or 1 falls to index 2, so the result stays inside the three-entry label
// tables.
int unit_index(int NUNTS) { return NUNTS == 0 ? 0 : NUNTS == 1 ? 1 : 2; }
// Mode 2 is the only one that depends on LSPM. Mode numbers not named here count as rotational.
bool translational(int IMOTN, bool LSPM) { return IMOTN == 1 || IMOTN == 6 || (IMOTN == 2 && !LSPM); }

}  // namespace

void PHYSDP(int IMOTN, bool LSPM, int NUNTS, std::string& DMPUNT) {
  const int k = unit_index(NUNTS);
  DMPUNT = qio::left_field(translational(IMOTN, LSPM) ? kTransDamping[k] : kRotDamping[k], 24);
}

void SPRNGUNT(int IMOTN, bool LSPM, int NUNTS, std::string& SPRUNT) {
  const int k = unit_index(NUNTS);
  SPRUNT = qio::left_field(translational(IMOTN, LSPM) ? kTransStiffness[k] : kRotStiffness[k], 24);
}

float PK_FAC_LOC(int I, float PK_SIDE, float EQLOFF, float PK_MAX, float PK_MIN) {
  // With a zero offset the product would always be 0 and lose the sign of PK_SIDE, so PK_SIDE then
  // decides alone. For example, PK_SIDE 1 with EQLOFF -5 gives s = -5, and side 1 takes PK_MIN.
  const float s = EQLOFF == 0.0f ? PK_SIDE : PK_SIDE * EQLOFF;
  if (s > 0.0f) return I == 1 ? PK_MAX : PK_MIN;
  return I == 1 ? PK_MIN : PK_MAX;
}

void LOWPK2(std::span<const float, 51> STUFF, std::span<const float> ERG, float EQB, std::span<const float> DXMOT,
            float SPRNGK, float FENV, float EQLOFF, int LDAMP, int IMOTN, int /*LOWMOT*/, float NETARM, int LEGACY,
            int SKIP_NM) {
  const TPCM& t = tpcm();
  const int u = t.IUNIT;
  const bool lspm = t.LSPM() != 0;
  // Selects the form in which mode 2 is reported as a midship motion plus an angle. It needs both
  // the single-point flag and LEGACY, and is also what the unit labels receive as their LSPM
  // argument.
  const bool legacy_spm = lspm && LEGACY != 0;
  const float PK_SIDE = el(STUFF, 38);

  if (SKIP_NM == 0) {
    qio::fwrite(u, "(7X,'Undamped period ............................ ',F10.2,' sec')", {el(STUFF, 1)});
    // LDAMP suppresses only the itemised rows; the net damping is printed either way.
    if (LDAMP == 0) damping_breakdown(STUFF, IMOTN);
    net_damping(STUFF);
    std::string DMPUNT, SPRUNT;
    PHYSDP(IMOTN, legacy_spm, t.NUNTS, DMPUNT);
    LINES(u, 1);
    const float conversion = el(STUFF, 24);
    // A zero conversion cannot be divided into 0.04, so asterisks of the same width as E10.3 stand
    // in. A conversion of 0.02 prints as 2.0.
    if (conversion == 0.0f) {
      qio::fwrite(u, "(7X,'Damping conversion:  1% = ',A,A)", {std::string(10, '*'), DMPUNT});
    } else {
      qio::fwrite(u, "(7X,'Damping conversion:  1% = ',E10.3,A)", {0.04f / conversion, DMPUNT});
    }
    SPRNGUNT(IMOTN, legacy_spm, t.NUNTS, SPRUNT);
    qio::fwrite(u, "(7X,'Average Modal Stiffness:  ',E10.3,A)", {SPRNGK, SPRUNT});
    spectral_densities(IMOTN);
  }

  const bool one = t.ONETWO != 0;
  const std::string NUMSIG = one ? "One" : "Two";
  const float SIGFAC = one ? 1.0f : 2.0f;
  // Decides whether values pass through NLNCOR. Mode 1 does unless SIMTYP is 14; modes 2 and 3
  // must also not be a single-point case; all other modes keep their linear values.
  bool NLNCLC = false;
  if (IMOTN == 1) {
    NLNCLC = t.SIMTYP != 14;
  } else if (IMOTN == 2 || IMOTN == 3) {
    NLNCLC = !lspm && t.SIMTYP != 14;
  }
  // Modes 3 to 5 are held in radians and scaled only when printed, so 0.05 prints as about 2.86
  // degrees. The corrections therefore work on unscaled values.
  const bool angular = IMOTN >= 3 && IMOTN <= 5;
  const std::string OUTUNT = angular ? qio::left_field(" degrees", 16) : UNITP(t.NUNTS + 7);
  const float ANGFAC = angular ? kDegPerRad : 1.0f;

  LINES(u, 1);
  qio::fwrite(u, "(7X,'Offset associated with mean environment .... ',F10.2,A)", {ANGFAC * EQLOFF, OUTUNT});
  // A zero offset counts as positive, but signbit also sees the sign of a negative zero.
  const float OFFSET_SIGN = std::signbit(EQLOFF) ? -1.0f : 1.0f;

  // The equal-energy correction of a linear value where the mode calls for it.
  const int NUMTAB = t.NUMTAB();
  // Takes an already signed value, so NLNCOR sees which side of the offset the variation lies on.
  // Scaling to degrees must follow the correction, because SPRNGK, EQLOFF and the energy tables
  // are passed unscaled.
  auto corrected = [&](float XLIN) {
    if (!NLNCLC) return XLIN;
    float XNLIN = XLIN;
    int scratch = 0;
    NLNCOR(ERG, EQB, DXMOT, XLIN, XNLIN, SPRNGK, FENV, EQLOFF, NUMTAB, scratch, lspm, t.EDUNIT);
    return XNLIN;
  };

  struct Source {
    const char* label;
    int element;
    bool printed;
  };
  // Rows print in this order, which is not the element order: wave drag (19) comes before swell
  // reflection (18). The swell #2 rows need both swell flags.
  const Source sources[] = {
      {"wind ..................", 15, t.LWIND != 0 && t.WNDTYP != 3},
      {"current ...............", 16, t.LCURNT != 0 && t.CURTYP != 0},
      {"wave reflection .......", 17, t.LRANDM != 0},
      {"wave drag .............", 19, t.LRANDM != 0 && t.LEGDRG == 0},
      {"swell reflection ......", 18, t.LSWELL != 0},
      {"swell drag ............", 20, t.LSWELL != 0 && t.LEGDRG == 0},
      {"swell #2 reflection ...", 44, t.LSWELL != 0 && t.LSWEL2 != 0},
      {"swell #2 drag .........", 45, t.LSWELL != 0 && t.LSWEL2 != 0 && t.LEGDRG == 0},
      {"User Force #1 .........", 31, t.AUXFRC() == 1},
      {"User Force #2 .........", 32, t.AXFC2() == 1},
      {"User Force #3 .........", 33, t.AXFC3() == 1},
  };

  for (int I = 1; I <= 2; ++I) {
    // The first pass moves away from zero offset and the second back towards it. With EQLOFF = -3
    // the first pass uses -1 and the second +1.
    const float OFF_PARITY = I == 1 ? OFFSET_SIGN : -OFFSET_SIGN;
    LINES(u, 1);
    // The test changes only the heading; the signs and values below are worked out alike for
    // either wording.
    if (IMOTN == 1 || IMOTN == 3 || LEGACY == 1) {
      qio::fwrite(u, "(' ++> Variations that <<',A,'>> mean environmental offset:')", {I == 1 ? "INCREASE" : "REDUCE"});
    } else {
      qio::fwrite(u, "(' ++> Variations orthogonal to mean environmental',' offset (right-hand rule):')", {});
    }
    LINES(u, 1);
    for (const Source& s : sources) {
      if (!s.printed) continue;
      // The sigma multiple is applied before the correction, since a corrected two-sigma value
      // need not be twice the corrected one-sigma value. A sigma of 1.5 with "Two" on a negative
      // side enters as -3.0.
      const float XNLIN = corrected(OFF_PARITY * SIGFAC * el(STUFF, s.element));
      qio::fwrite(u, "(7X,A3,' sigma variation; ',A,1X,F10.2,A)",
                  {NUMSIG, qio::left_field(s.label, 23), ANGFAC * XNLIN, OUTUNT});
    }
    // The total comes from element 14 with a correction of its own; it is not the sum of the
    // printed source rows.
    const float total = corrected(OFF_PARITY * SIGFAC * el(STUFF, 14));
    if (IMOTN == 2 && legacy_spm) {
      qio::fwrite(u, "(7X,'Total ',A3,' sigma variation at midship ....... ',F10.2,A)", {NUMSIG, total, OUTUNT});
      // Dividing the midship motion by NETARM gives an angle in radians: 5 over an arm of 100 is
      // 0.05, or about 2.86 degrees. A zero arm prints asterisks.
      qio::fwrite(u, "(7X,'Total ',A3,' sigma angular variation .......... ',A,' degrees')",
                  {NUMSIG, quotient_field(kDegPerRad * total, NETARM)});
    } else {
      qio::fwrite(u, "(7X,'Total ',A3,' sigma variation .................. ',F10.2,A)",
                  {NUMSIG, ANGFAC * total, OUTUNT});
    }
    const float sigma = el(STUFF, 14);
    // Each pair holds the elements of the PK_MAX and PK_MIN factors, in the order of the rows
    // printed below: most probable extreme, ensemble mean, mean plus standard deviation.
    const int pairs[3][2] = {{21, 34}, {25, 35}, {27, 37}};
    float extreme[3];
    for (int p = 0; p < 3; ++p) {
      // Peak factors multiply the plain sigma, without SIGFAC: sigma 2 and factor 3.5 give 7. The
      // side's sign and the correction follow, once PK_FAC_LOC has chosen between the two.
      const float PK_MAX = sigma * el(STUFF, pairs[p][0]);
      const float PK_MIN = sigma * el(STUFF, pairs[p][1]);
      extreme[p] = corrected(OFF_PARITY * PK_FAC_LOC(I, PK_SIDE, EQLOFF, PK_MAX, PK_MIN));
    }
    LINES(u, 1);
    qio::fwrite(u, "(7X,'Most probable extreme (MPE) in ',F4.1+,' hr. storm',F10.2,A)",
                {qio::Item::shown(t.DURATN, finding::kStormDuration), ANGFAC * extreme[0], OUTUNT});
    if (t.XTRMFL == 1) {
      qio::fwrite(u, "(7X,'Multi-storm ensemble mean variation ........ ',F10.2,A)", {ANGFAC * extreme[1], OUTUNT});
      qio::fwrite(u, "(7X,'Mean + ensemble-wide standard deviation .... ',F10.2,A)", {ANGFAC * extreme[2], OUTUNT});
    }
    if (IMOTN == 2 && legacy_spm) {
      LINES(u, 1);
      qio::fwrite(u, "(7X,'Most probable extreme (MPE) in ',F4.1+,' hr. storm',A,' degrees')",
                  {qio::Item::shown(t.DURATN, finding::kStormDuration),
                   quotient_field(kDegPerRad * extreme[0], NETARM)});
      if (t.XTRMFL == 1) {
        qio::fwrite(u, "(7X,'Multi-storm ensemble mean variation ........ ',A,' degrees')",
                    {quotient_field(kDegPerRad * extreme[1], NETARM)});
        qio::fwrite(u, "(7X,'Mean + ensemble-wide standard deviation .... ',A,' degrees')",
                    {quotient_field(kDegPerRad * extreme[2], NETARM)});
      }
    }
  }
}

void LOWMODE(std::span<const float, 51> STUFF, std::span<const float, 51> STUFF1, std::span<const float, 51> STUFF2,
             std::span<const float, 51> STUFF3, int LDAMP, int IMOTN, const std::complex<float> (&COMPs_VEC)[3][3]) {
  // Checked before anything is written, because IMOTN - 1 indexes the three rows of COMPs_VEC
  // further down.
  if (IMOTN < 1 || IMOTN > 3) qio::internal_error("LOWMODE: mode " + std::to_string(IMOTN));
  const TPCM& t = tpcm();
  const int u = t.IUNIT;
  qio::fwrite(u, "(7X,'Undamped period ............................ ',F10.2,' sec')", {el(STUFF, 1)});
  if (LDAMP == 0) damping_breakdown(STUFF, IMOTN);
  net_damping(STUFF);
  spectral_densities(IMOTN);
  LINES(u, 1);
  qio::fwrite(u, "(' ++> Mode #',I1,' mooring centroid RMS motion contributions')", {IMOTN});
  const std::complex<float>* shape = COMPs_VEC[IMOTN - 1];
  // Only the size of a complex shape component counts and its phase is dropped: 0.6 + 0.8i gives
  // 1.0.
  auto modulus = [](std::complex<float> c) { return std::sqrt(c.real() * c.real() + c.imag() * c.imag()); };
  const std::string length_unit = UNITP(t.NUNTS + 7);
  LINES(u, 1);
  // STUFF supplies the period and damping above, while each contribution takes its sigma from its
  // own group: STUFF1 radial, STUFF2 perpendicular, STUFF3 yaw. A sigma of 4 with modulus 0.5
  // prints 2.00.
  qio::fwrite(u, "(7X,'Radial (aligned with mean offset) .......... ',F10.2,A)",
              {el(STUFF1, 14) * modulus(shape[0]), length_unit});
  qio::fwrite(u, "(7X,'Perpendicular (orthogonal to mean offset) .. ',F10.2,A)",
              {el(STUFF2, 14) * modulus(shape[1]), length_unit});
  // Yaw is the one angular component, so it alone is converted from radians and carries no length
  // unit.
  qio::fwrite(u, "(7X,'Yaw ........................................ ',F10.2,' degrees')",
              {kDegPerRad * el(STUFF3, 14) * modulus(shape[2])});
  LINES(u, 1);
}
