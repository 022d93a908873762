/*
 * Turns one KivraDeckArgs into the text of a simulation input deck and writes it to a file.
 * kivra_deck_lines builds the whole deck in memory as label lines, each followed by its line of
 * values, and touches no file; WRITE_KIVRA_DATA opens the file, writes those lines in order and
 * closes it. All values come from the argument record, with no shared state read here. The order
 * of the calls in kivra_deck_lines is the layout of the file.
 */
#include "timedomain/kivra_deck.h"

#include <algorithm>
#include <initializer_list>

#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "timedomain/td_common.h"
#include "sysutl/td_record.h"
#include "vexnal/constants.h"

namespace {

std::string triple(const KivraDeckArgs::Triple& v) { return tdrec::reals({v[0], v[1], v[2]}); }

// Appends three label and value pairs, six lines in all. The three external forces go through
// here, so their blocks differ in labels but not in layout.
void aux_set(std::vector<std::string>& out, const KivraDeckArgs::AuxForce& f, const char* l1, const char* l2,
             const char* l3) {
  out.push_back(l1);
  out.push_back(tdrec::integer(f.on) + tdrec::integer(f.axes) + tdrec::integer(f.to_moorings));
  out.push_back(l2);
  out.push_back(tdrec::reals({f.x_force, f.y_force, f.z_moment, f.spec_force, f.spec_moment}));
  out.push_back(l3);
  out.push_back(tdrec::reals({f.x_point, f.y_point, f.z_point, f.force_damping, f.moment_damping, f.peak_factor}));
}

}  // namespace

std::vector<std::string> kivra_deck_lines(const KivraDeckArgs& d) {
  // Used as a divisor below to bring velocities to knots: in metric units 1 metre per second
  // becomes about 1.94.
  const float CNVKTS = d.NUNTS == 1 ? kMetresPerSecondPerKnot : kFeetPerSecondPerKnot;
  // A yaw arm of 0 has the divisor 1.0; a caller that left it 0 means the same.
  const float FACQ2 = d.FACQ2 != 0.0f ? d.FACQ2 : 1.0f;
  std::vector<std::string> o;
  // 36 pairs and three external-force sets of six lines make 90, so the vector does not have to
  // grow. Raise the number when records are added.
  o.reserve(90);
  auto pair = [&](const char* label, std::string values) {
    o.push_back(label);
    o.push_back(std::move(values));
  };
  pair("NUNTS", tdrec::integer(d.NUNTS));
  pair("IDENT1", tdrec::ident(d.CID1));
  pair("IDENT2", tdrec::ident(d.CID2));
  pair("CMSRG,CMSWY,YGYR,CMYAW", tdrec::reals({d.CM_surge, d.CM_sway, d.YGYR, d.CM_yaw}));
  // The seven reals come first, then five logicals made by testing against 0, so a SPREAD of any
  // other value counts as true.
  pair("DISPL,G,LWL,Lct_m,BWL,CG_to_Midship,DWATR,SPREAD,LSPM,noMoor,noEquil,cylMap",
       tdrec::reals({d.DISPL, d.G, d.LWL, d.Lct_m, d.BWL, d.CG_to_Midship, d.DWATR}) +
           tdrec::logical(d.SPREAD != 0.0f) + tdrec::logical(d.LSPM != 0) + tdrec::logical(d.noMoor != 0) +
           tdrec::logical(d.noEquil != 0) + tdrec::logical(d.cylMap != 0));
  pair("VESANG,XCGVAR,YCGVAR,GOFANG,VESAN0", tdrec::reals({d.VESANG, d.XCGVAR, d.YCGVAR, d.GOFANG, d.VESAN0}));
  // FCURNT_LNS and CURF_ANG_LINS are written again in the CURHDG record. Here the angle goes out
  // as held, there it is multiplied into degrees.
  pair("SXWND,SYWND,SXCUR,SYCUR,FCURNT_LNS,CURF_ANG_LINS",
       tdrec::reals({d.SXWND, d.SYWND, d.SXCUR, d.SYCUR, d.FCURNT_LNS, d.CURF_ANG_LINS}));
  pair("SXWAV,SYWAV,SXWVDG,SYWVDG", tdrec::reals({d.SXWAV, d.SYWAV, d.SXWVDG, d.SYWVDG}));
  pair("Kr_m,Kp_m,Kphi_m", tdrec::reals({d.Kr_m, d.Kp_m, d.Kphi_m}));
  pair("Cx_m,Cy_m,Cphic_m", tdrec::reals({d.Cx_m, d.Cy_m, d.Cphic_m}));
  pair("DRAFT,DURATN", tdrec::reals({d.DRAFT, d.DURATN}));
  // Takes just the first element of each of the three arrays.
  pair("TSURG,TSWAY,TYAW", tdrec::reals({d.SGSTUF[0], d.SWSTUF[0], d.YWSTUF[0]}));
  pair("GAMTOT,GMTOT2,GMTOT3", tdrec::reals({d.GAMTOT, d.GMTOT2, d.GMTOT3}));
  pair("CXStw,CYStw,CZStw", triple(d.still_water_drag));
  pair("CXWind,CYWind,CZWind", triple(d.Wind));
  pair("CXCrnt,CYCrnt,CZCrnt", triple(d.Crnt));
  pair("CXWavR,CYWavR,CZWavR", triple(d.WavR));
  pair("CXWavA,CYWavA,CZWavA", triple(d.WavA));
  pair("CXSwlR,CYSwlR,CZSwlR", triple(d.SwlR));
  pair("CXSwlA,CYSwlA,CZSwlA", triple(d.SwlA));
  pair("CXMrln,CYMrln,CZMrln", triple(d.Mrln));
  pair("CXUs_1,CYUs_1,CZUs_1", triple(d.Us_1));
  pair("CXUs_2,CYUs_2,CZUs_2", triple(d.Us_2));
  pair("CXUs_3,CYUs_3,CZUs_3", triple(d.Us_3));
  pair("CRMrsq,CPMrsq,CZMrsq", tdrec::reals({d.CRMrsq, d.CPMrsq, d.CZMrsq}));
  pair("CRHlsq,CPHlsq,CZHlsq", tdrec::reals({d.CRHlsq, d.CPHlsq, d.CZHlsq}));
  // The yaw term is also divided by FACQ2: a YAWDMP_kvsim of 800 with FACQ2 100 gives 0.375 x 800
  // / 100 = 3.
  pair(".375*SRGDMP_kvsim,.375*SWYDMP_kvsim,375*YAWDMP_kvsim/FACQ2",
       tdrec::reals({0.375f * d.SRGDMP_kvsim, 0.375f * d.SWYDMP_kvsim, 0.375f * d.YAWDMP_kvsim / FACQ2}));
  pair("SYS_X_VIRTUAL_INERTIA,SYS_Y_VIRTUAL_INERTIA,SYS_Z_VIRTUAL_INERTIA",
       tdrec::reals({d.SYS_X_VIRTUAL_INERTIA, d.SYS_Y_VIRTUAL_INERTIA, d.SYS_Z_VIRTUAL_INERTIA}));
  {
    std::string v;
    // The order of this list must follow the names in the label below, since the values carry no
    // names of their own.
    for (int i : {d.LWIND, d.LCURNT, d.LCURML, d.LRANDM, d.LSWELL, d.LSWEL2, d.LEGDRG, d.force1.on, d.force2.on,
                  d.force3.on})
      v += tdrec::integer(i);
    pair("LWIND,LCURNT,LCURML,LRANDM,LSWELL,LSWEL2,LEGDRG,AUXF1,AXF2,AUXF3", v);
  }
  pair("WNDHDG,WNDSPD,WNDTYP", tdrec::reals({d.WNDHDG, d.WNDSPD}) + tdrec::integer(d.WNDTYP));
  pair("CURHDG,CURSPD,CURTYP,FCURNT_LNS,CURF_ANG_LINS",
       tdrec::reals({d.CURHDG, d.CURSPD}) + tdrec::integer(d.CURTYP) +
           tdrec::reals({d.FCURNT_LNS, d.CURF_ANG_LINS * kDegPerRadRounded}));
  // Only the two velocity components are divided by CNVKTS; heading, height, period and bandwidth
  // go out unchanged. Both swell records do the same.
  pair("SEAHDG,gvwx,gvwy,swht,tpk,WVBANDW",
       tdrec::reals({d.SEAHDG, d.GPSD_WVX / CNVKTS, d.GPSD_WVY / CNVKTS, d.SWHT, d.TPK, d.WVBANDW}));
  pair("SWLHDG,gvswx,gvswy,swlht,swlpk,SWLBANDW",
       tdrec::reals({d.SWLHDG, d.GPSD_SWX / CNVKTS, d.GPSD_SWY / CNVKTS, d.SWELHT, d.SWELPD, d.SWLBANDW}));
  pair("SWLHDG2,gvsw2x,gvsw2y,swl2ht,swl2pk,SWLBANDW2",
       tdrec::reals({d.SWLHDG2, d.GPSD_SW2X / CNVKTS, d.GPSD_SW2Y / CNVKTS, d.SWELHT2, d.SWELPD2, d.SWLBANDW2}));
  pair("XSPAN,YSPAN", tdrec::reals({d.XSPAN, d.YSPAN}));
  // The external-force sets follow the span record, and their on switches were already written in
  // the load-switch record above.
  aux_set(o, d.force1, "AUXFRC,CRDSYS,LVMR1", "XVFRC,YVFRC,VESMOM,SPECF1,SPECM1",
          "XVLOC,YVLOC,ZVLOC,FEXDP1,MEXDP1,PKFCM1");
  aux_set(o, d.force2, "AXFC2,CRDS2,LVMR2", "XVFRC2,YVFRC2,VESMO2,SPECF2,SPECM2",
          "XVLOC2,YVLOC2,ZVLOC2,FEXDP2,MEXDP2,PKFCM2");
  aux_set(o, d.force3, "AXFC3,CRDS3,LVMR3", "XVFRC3,YVFRC3,VESMO3,SPECF3,SPECM3",
          "XVLOC3,YVLOC3,ZVLOC3,FEXDP3,MEXDP3,PKFCM3");
  pair("CMPUTR", tdrec::integer(d.CMPUTR));
  return o;
}

void WRITE_KIVRA_DATA(const KivraDeckArgs& deck) {
  const std::string file = tdrec::aux_path("KivraDyneInData.kvsm");
  ZQOPEN(file, 1, 0, deck.IDRIVE, 9991, "WRITE_KIVRA_DATA", deck.EDUNIT, deck.CMPUTR);
  // The returned vector lives until the loop ends, so the line references stay valid. The file is
  // already open while the deck is being built.
  for (const std::string& line : kivra_deck_lines(deck)) qio::write_line(9991, line);
  HCLOSE(9991, file, "WRITE_KIVRA_DATA", deck.EDUNIT);
}
