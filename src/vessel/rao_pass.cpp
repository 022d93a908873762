// The regular-wave RAO pass.
#include "vessel/rao_pass.h"

#include <cmath>
#include <span>
#include <string>

#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/lookups.h"
#include "vessel/motion_file.h"
#include "vessel/motion_stats.h"
#include "vessel/pass_keep.h"
#include "vessel/point_motions.h"
#include "vessel/rao_pages.h"
#include "vessel/statistics.h"
#include "vessel/user_raos.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/matrix.h"

namespace {

// Runs the regular-wave pass over the RAO headings and writes the motion files. VESL2 builds
// ROTVES, opens the files, then takes each heading through heading_step or has it restored by
// vessel_keep, and afterwards writes the sea-state statistics and closes what it opened. The steps
// share the case, HIMEM and WAVCOM records: LFRFLG and LOCSIG are set just ahead of the RUTIL,
// STAT1 and ACCOUT calls they steer, so their order matters. Units are fixed: 10 the first body's
// motions, 11 RELMOT, 12 LINEANG, 13 this body's motions and 14 the plot file.
constexpr char kCaller[] = "TORVAND2";

// report and plot stay empty when no stem fits the vessel type, and first_body is filled for body
// code 3 alone.
struct Names {
  std::string report, plot, motion, first_body, user_table = "USERRAOS.txt";
};

// File names by body code, case type and hull family.
Names choose_names(const TPCM& t) {
  Names n;
  std::string stem;
  switch (t.ISPM) {
    case 1:
      stem = "TANKRAO";
      n.motion = "YOKEMOT";
      break;
    case 2:
    case 3:
      // The first_body name for code 3 must equal the motion name for code 2 in the same case
      // type, because the later body reads that file: in type 10, code 2 writes TUGSTERN and code
      // 3 opens it on unit 10.
      if (t.SIMTYP == 10) {
        stem = t.ISPM == 2 ? "TUGRAO" : "BARGRAO";
        n.motion = t.ISPM == 2 ? "TUGSTERN" : "BARGEBOW";
        n.first_body = t.ISPM == 3 ? "TUGSTERN" : "";
        n.user_table = t.ISPM == 2 ? "UTUGSRAO.txt" : "UBARGRAO.txt";
      } else if (t.SIMTYP == 13) {
        stem = t.ISPM == 2 ? "BUOYRAO" : "TANKRAO";
        n.motion = t.ISPM == 2 ? "BUOYMOTN" : "TANKBOW";
        n.first_body = t.ISPM == 3 ? "BUOYMOTN" : "";
        n.user_table = t.ISPM == 2 ? "UBUOYRAO.txt" : "UTANKRAO.txt";
      } else {
        // A two-body code outside the two-body case types has no file names.
        qio::internal_error("vessel RAO pass: body code " + std::to_string(t.ISPM) + " in case type " +
                            std::to_string(t.SIMTYP) + " has no motion files");
      }
      break;
    default:
      // SEMI_LIKE is tested before type 4, so a type 4 vessel for which it is nonzero gets SEMIRAO
      // and not DISCRAO.
      if (t.VESTYP() == 1) {
        stem = "SHIPRAO";
      } else if (t.VESTYP() == 2) {
        stem = "JACKRAO";
      } else if (t.SEMI_LIKE() != 0) {
        stem = "SEMIRAO";
      } else if (t.VESTYP() == 4) {
        stem = "DISCRAO";
      }
      n.motion = "FAIRMOT";
      break;
  }
  if (t.ISPM == 1) n.user_table = "USERRAOS.txt";
  if (!stem.empty()) {
    n.report = stem + ".qrpt";
    n.plot = stem + ".plt";
  }
  return n;
}

// Whether some sea state uses RAO heading IRAO for its statistics.
bool heading_used(const TPCM& t, const HimemRecord& h, const WavcomRecord& wc, int irao) {
  // The first match is enough. Each sea heading names up to NA + 1 integration headings, its IRAN
  // heading and, when LSWLOK is 1, its own swell headings; with LSWLOK 0 the swell headings are
  // the two in WAVCOM. A false result makes heading_step skip both STAT1 calls, so a new use of a
  // heading has to be added here too.
  for (int ihd = 1; ihd <= t.NSEAHG; ++ihd) {
    for (int ia = 1; ia <= t.NA + 1; ++ia) {
      if (h.intgfl(ia, ihd) == irao) return true;
    }
    if (h.IRAN[ihd - 1] == irao) return true;
    if (t.LSWELL == 1 && t.LSWLOK == 1) {
      if (h.ISWL[ihd - 1] == irao) return true;
      if (t.LSWEL2 == 1 && h.ISWL2[ihd - 1] == irao) return true;
    }
  }
  if (t.LSWLOK == 0 && (irao == wc.ISWELL || irao == wc.ISWEL2)) return true;
  return false;
}

void progress(const TPCM& t, bool show, const std::string& text) {
  if (!show) return;
  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, text);
  qio::write_line(t.EDUNIT, "");
}

float rms_of(const HimemRecord& h, int ihd, int iht, int dof) {
  // The words at LCNMOT hold mean squares, hence the root; heading_step points LOCSIG at the same
  // area for its second STAT1 call.
  return std::sqrt(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, ihd, iht, dof, h.LCNMOT)));
}

// The sea-state record of (h, t); the three RMS rotations are left in PASCOM.
motion_file::SeaStateRecord sea_state(const TPCM& t, const HimemRecord& h, int ihd, int iht) {
  motion_file::SeaStateRecord r;
  // Significant height is four times the root of the variance, so a variance of 4 gives 8. Each
  // sea height takes three words at LCNWV, the variance first and the peak period third.
  r.CSEAHT = t.LRANDM != 0 ? 4.0f * std::sqrt(h.rl(h.LCNWV + 3 * (iht - 1))) : 0.0f;
  r.CSWLHT = t.LSWELL != 0 ? 4.0f * std::sqrt(h.rl(h.LCNSWL)) : 0.0f;
  r.CSWLHT2 = t.LSWEL2 != 0 ? 4.0f * std::sqrt(h.rl(h.LCNSWL2)) : 0.0f;
  r.TPEAK = t.LRANDM != 0 ? h.rl(h.LCNWV + 3 * (iht - 1) + 2) : 0.0f;
  r.WRLRMS = rms_of(h, ihd, iht, 4);
  r.WYWRMS = rms_of(h, ihd, iht, 6);
  r.WPTRMS = rms_of(h, ihd, iht, 5);
  PascomRecord& pc = pascom();
  pc.WRLRMS = r.WRLRMS;
  pc.WYWRMS = r.WYWRMS;
  pc.WPTRMS = r.WPTRMS;
  return r;
}

int slot(const HimemRecord& h, int base, int p, int ihd, int iht) {
  // A state takes two words and a point three blocks of 2 * NHTNHD words. With MAXHT 3 and NHTNHD
  // 12, point 2 at heading 2 and height 1 starts at base + 72 + 6.
  return base + (p - 1) * 6 * h.NHTNHD + 2 * ((iht - 1) + (ihd - 1) * h.MAXHT);
}

// Pairs 1 to 3 (rotations) of point p.
void write_rotation_pairs(int unit, const HimemRecord& h, int p, int ihd, int iht) {
  const int jump = 2 * h.NHTNHD;
  const int b = slot(h, h.LCNHNG, p, ihd, iht);
  for (int c = 0; c < 3; ++c) {
    motion_file::write_stat_pair(unit, std::sqrt(h.rl(b + c * jump)), std::sqrt(h.rl(b + c * jump + 1)));
  }
}

// Pairs 4 and 5 (translations normal to and along the line) of point p.
void write_translation_pairs(int unit, const HimemRecord& h, int p, int ihd, int iht) {
  const int jump = 2 * h.NHTNHD;
  const int b = slot(h, h.LCNDSP, p, ihd, iht);
  // The two normal components are added as mean squares before the root is taken: 9 and 16 give 5,
  // where adding their roots would give 7.
  motion_file::write_stat_pair(unit, std::sqrt(h.rl(b) + h.rl(b + jump)), std::sqrt(h.rl(b + 1) + h.rl(b + jump + 1)));
  motion_file::write_stat_pair(unit, std::sqrt(h.rl(b + 2 * jump)), std::sqrt(h.rl(b + 2 * jump + 1)));
}

void write_statistics_section(const TPCM& t, const HimemRecord& h) {
  // These bodies get one sea-state record followed by the pairs of all IVESL points. The others
  // get a record for each heading and height, with point 1 on unit 13 and, for body code 3, point
  // 2 on unit 11.
  const bool single = t.ISPM >= 4 || (t.ISPM == 2 && t.SIMTYP == 13);
  if (single) {
    motion_file::write_sea_state(13, sea_state(t, h, 1, 1));
    for (int p = 1; p <= t.IVESL(); ++p) {
      write_rotation_pairs(13, h, p, 1, 1);
      write_translation_pairs(13, h, p, 1, 1);
    }
    return;
  }
  int nhdg = 1, nht = 1;
  if (t.LRANDM != 0) {
    nhdg = t.NSEAHG;
    nht = t.NSEAHT;
  } else if (t.LSWEL2 == 1) {
    nhdg = 2;
    nht = 2;
  }
  for (int ihd = 1; ihd <= nhdg; ++ihd) {
    for (int iht = 1; iht <= nht; ++iht) {
      motion_file::write_sea_state(13, sea_state(t, h, ihd, iht));
      // Rotations go before translations on both units, since the pairs carry no label and are
      // known by their position.
      write_rotation_pairs(13, h, 1, ihd, iht);
      if (t.ISPM == 3) write_rotation_pairs(11, h, 2, ihd, iht);
      write_translation_pairs(13, h, 1, ihd, iht);
      if (t.ISPM == 3) write_translation_pairs(11, h, 2, ihd, iht);
    }
  }
}

// The regular-wave step of RAO heading IRAO: the hull forces and their
// statistics, the motion RAOs and theirs (and the RAO pages when asked).
void heading_step(int irao, const Names& names, bool show, bool rotate) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  WavcomRecord& wc = wavcom();
  const int edunit = t.EDUNIT;
  // The flag holds for the whole step, so the force and motion statistics are either both made or
  // both skipped.
  h.LSKIP = heading_used(t, h, wc, irao) ? 0 : 1;
  if (show) {
    qio::write_line(edunit, "");
    qio::fwrite(edunit, "(' --> Computing driving forces/torques',' for relative wave heading ',F7.2)",
                {h.RAOANG[irao - 1]});
    qio::write_line(edunit, "");
  }
  int pass = 5;
  hulls::hull_forces(pass);
  // Force pages and statistics use the rotated triples. They are turned back before hull_raos,
  // which thus finds the forces as hull_forces left them.
  if (rotate) rotate_response_triples(false);
  const bool pages = t.NEGSUM == 0 && (h.LRAO[irao - 1] != 0 || t.ALLRAO != 0);
  h.LFRFLG = 1;
  if (t.LFORCE != 0 && pages) RUTIL();
  h.LOCSIG = h.LCNFTQ;
  progress(t, show, " --> Computing raos and irregular wave statistics...");
  if (h.LSKIP == 0) STAT1();
  if (t.AUXVSH() == 0) {
    if (rotate) rotate_response_triples(true);
    hulls::hull_raos();
    // The zeros are set after hull_raos and ahead of the rotation, so the pages and motion
    // statistics below already work from them.
    if (pascom().QUASQUENCH == 1) {
      for (h.IW = 1; h.IW <= t.NWP; ++h.IW) {
        INDXUP();
        h.cx(h.LHV) = {0.0f, 0.0f};
        h.cx(h.LRL) = {0.0f, 0.0f};
        h.cx(h.LPT) = {0.0f, 0.0f};
      }
    }
  } else {
    USRRAO(names.user_table);
  }
  // RAOs from the hull family are turned for the pages and statistics, then turned back at the end
  // of the step, so the two conditions must stay paired for them. For a user table, DECKUP picks
  // which of the two turns is made.
  if (rotate && (t.AUXVSH() == 0 || t.DECKUP() == 0)) rotate_response_triples(false);
  h.LFRFLG = 0;
  if (t.LODRAO != 0 && pages) RUTIL();
  h.LOCSIG = h.LCNMOT;
  if (h.LSKIP == 0) STAT1();
  if (rotate && (t.AUXVSH() == 0 || t.DECKUP() == 1)) rotate_response_triples(true);
}

}  // namespace

// The angles are in degrees. Storage runs column by column, so -st in R[2][0] is row 1, column 3.
// Zero trim and heel give the identity matrix, which is why VESL2 skips the rotations in that
// case.
void build_rotves(float TRIMDG, float HEELDG, float (&R)[3][3]) {
  const float ct = std::cos(TRIMDG / kDegPerRad), st = std::sin(TRIMDG / kDegPerRad);
  const float ch = std::cos(HEELDG / kDegPerRad), sh = std::sin(HEELDG / kDegPerRad);
  // R[j][i] is row i + 1, column j + 1.
  R[0][0] = ct;
  R[1][0] = 0.0f;
  R[2][0] = -st;
  R[0][1] = st * sh;
  R[1][1] = ch;
  R[2][1] = ct * sh;
  R[0][2] = st * ch;
  R[1][2] = -sh;
  R[2][2] = ct * ch;
}

void rotate_response_triples(bool back) {
  HimemRecord& h = himem();
  // The matrix is orthonormal, so its transpose undoes it and no separate inverse is kept.
  const std::span<const float> R(&h.ROTVES[0][0], 9);
  for (h.IW = 1; h.IW <= tpcm().NWP; ++h.IW) {
    INDXUP();
    for (int first : {h.LSG, h.LRL}) {
      // The three components lie kNarray entries apart and are copied out first, because each
      // result needs all three inputs and is stored over them.
      const std::complex<float> in[3] = {h.cx(first), h.cx(first + kNarray), h.cx(first + 2 * kNarray)};
      std::complex<float> out[3];
      if (back) {
        GTPDCX(R, in, out, 3, 3, 1);
      } else {
        GMPDCX(R, in, out, 3, 3, 1);
      }
      for (int k = 0; k < 3; ++k) h.cx(first + k * kNarray) = out[k];
    }
  }
}

void VESL2() {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  WavcomRecord& wc = wavcom();
  const int edunit = t.EDUNIT;

  build_rotves(t.TRIMDG(), t.HEELDG(), h.ROTVES);
  h.IUNX = 10;
  // Case type 16 opens and writes no motion, report or plot file, and skips the progress text as
  // well.
  const bool files = t.SIMTYP != 16;
  Names names;
  bool report_open = false, plot_open = false;
  if (files) {
    names = choose_names(t);
    if (t.ISPM == 3) {
      ZQOPEN("RELMOT", 0, 0, t.IDRIVE, 11, kCaller, edunit, t.CMPUTR);
      ZQOPEN(names.first_body, 0, 1, t.IDRIVE, 10, kCaller, edunit, t.CMPUTR);
      // The first body's header word is passed over whatever IANC holds.
      std::int32_t nrao1 = 0;
      if (!motion_file::read_file_header(10, nrao1)) FILERR(names.first_body, kCaller, edunit, 5);
    }
    if (t.ISPM > 1) ZQOPEN("LINEANG", 0, 1, t.IDRIVE, 12, kCaller, edunit, t.CMPUTR);
    if (t.ISPM != 0) ZQOPEN(names.motion, 0, 0, t.IDRIVE, 13, kCaller, edunit, t.CMPUTR);
    // The report file is opened when the report unit is 1 and some RAO page was asked for;
    // report_open carries that choice to the close at the end.
    if (t.IUNIT == 1 && t.NEGSUM == 0 && t.LFORCE + t.LODRAO != 0) {
      ZQOPEN(names.report, 1, 0, t.IDRIVE, t.IUNIT, kCaller, edunit, t.CMPUTR);
      report_open = true;
    }
    if (t.IPLOTS != 0) {
      ZQOPEN(names.plot, 1, 0, t.IDRIVE, 14, kCaller, edunit, t.CMPUTR);
      plot_open = true;
      if (t.IPLOTS == 2) {
        qio::fwrite(14, "(1X,I5)", {t.IUNIT});
        qio::fwrite(14, "(1X,I5)", {1000});
        // Numbering starts afresh with the file, and IXFLAG makes RAOOUT write the periods with
        // its first curve.
        h.NCURV = 1;
        h.IXFLAG = 1;
      }
    }
    if (t.ISPM > 1) motion_file::write_file_header(13, wc.NRAO);
  }
  const bool show = t.SIMTYP != 16 && t.hideTorvandReports == 0;
  const bool rotate = t.TRIMDG() != 0.0f || t.HEELDG() != 0.0f;

  // The loop runs on the shared IRAO because the page routines read the heading from it; the steps
  // below use the local copy.
  for (wc.IRAO = 1; wc.IRAO <= wc.NRAO; ++wc.IRAO) {
    const int irao = wc.IRAO;
    // Inside a kept map pass, the first step may come from the keep: after a
    // restored characterization everything it reads is as when it was kept,
    // since what runs before it here writes only ROTVES (from the trim and
    // heel of the case record, kept with the characterization), IUNX and the
    // plot words (constants), the loop word IRAO, and opens and writes files.
    if (!vessel_keep::restore_heading_step(irao)) {
      vessel_keep::begin_heading_step(irao);
      heading_step(irao, names, show, rotate);
      vessel_keep::end_heading_step(irao);
    }
    // Written after a restored step as well as a computed one, so the file has one record for each
    // heading.
    if (files && t.ISPM > 1) motion_file::write_heading_record(13, {h.RAOANG[irao - 1], h.LRAO[irao - 1] != 0});
    if (t.NBUG == 1) {
      qio::write_line(edunit, "IRAO,NRAO,RAOANG(IRAO),LRAO(IRAO),LRAO(IRAO)");
      const bool l = h.LRAO[irao - 1] != 0;
      qio::fwrite(edunit, "(2I5,E12.4,2L5)", {irao, wc.NRAO, h.RAOANG[irao - 1], l, l});
    }
    // One record of the first body is read per heading to keep unit 10 in step with the loop; its
    // content is not used here.
    if (files && t.ISPM == 3) {
      motion_file::HeadingRecord first;
      if (!motion_file::read_heading_record(10, first)) FILERR(names.first_body, kCaller, edunit, 5);
    }
    // Each block points LOCSIG at its own area and sets a matching LFRFLG before ACCOUT. The
    // LCNDSP area is the one write_translation_pairs reads later.
    if (t.LACC() != 0) {
      h.LOCSIG = h.LCNACC;
      h.LFRFLG = 2;
      ACCOUT(t.IVESL(), t.RACC());
    }
    if (t.LVEL() != 0) {
      h.LOCSIG = h.LCNVEL;
      h.LFRFLG = 3;
      ACCOUT(t.IVESL(), t.RACC());
    }
    if (t.LDSP() != 0) {
      h.LOCSIG = h.LCNDSP;
      h.LFRFLG = 4;
      ACCOUT(t.IVESL(), t.RACC());
    }
  }
  if (wc.NRAO <= 0) wc.IRAO = 1;
  if (t.NBUG == 1) qio::write_line(edunit, "LABEL 85");

  // Comes after the loop because the statistics must have had the share of every heading, and
  // before the closes below because it still writes to units 13 and 11.
  if (files && t.ISPM != 0 && t.ISPM != 1 && (t.NUM_SWEL != 0 || t.LRANDM != 0)) write_statistics_section(t, h);

  if (files) {
    // These conditions repeat those of the opens above, so a change to one needs the same change
    // in the other.
    if (t.ISPM != 0) HCLOSE(13, names.motion, kCaller, edunit);
    if (t.ISPM == 3) {
      HCLOSE(10, names.first_body, kCaller, edunit);
      HCLOSE(11, "RELMOT", kCaller, edunit);
    }
    if (t.ISPM > 1) HCLOSE(12, "LINEANG", kCaller, edunit);
  }
  if (report_open) HCLOSE(t.IUNIT, names.report, kCaller, edunit);
  // The plot file is closed whenever it was opened.
  if (plot_open) HCLOSE(14, names.plot, kCaller, edunit);
}
