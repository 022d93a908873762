// The checks of the case image the loader reads (session/loader_detail.h):
// its size and creator with the damaged-file report, the copy kept for change
// detection, the text repair of an image of the other byte-order family, the
// counts that later serve as bounds (damaged_counts, limit_counts), a file
// cut short before its version word, and the coefficient file missing while
// the wind or current forces use it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/case_file.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/loader_detail.h"
#include "sysutl/files.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "sysutl/zero_record.h"
#include "vexnal/flags.h"

namespace loader_detail {

namespace {

// Text repair of an image written by the other byte-order family: each text
// word has its four characters reversed.
void repair_text(TPCM& t, int file_code, bool old_layout, int loclun) {
  CHSWAP(std::span<char>(&t.CID1[0][0], 80), 80, loclun, qio::kKeyboardUnit);
  CHSWAP(std::span<char>(&t.CID2[0][0], 80), 80, loclun, qio::kKeyboardUnit);
  switch (file_code) {
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
      break;
    default:
      return;
  }
  if (!old_layout) {
    for (auto& type : t.SCOMP)
      for (auto& name : type) CHSWAP(std::span<char>(name, 8), 8, loclun, qio::kKeyboardUnit);
    return;
  }
  // A 50-line image keeps its element names at their old places: 10 names of
  // 2 words for each of 50 line types from word 6,881.
  qrec::WordView names = image(t).sub(6881, 1000);
  for (int w = 1; w <= 1000; ++w) {
    std::uint32_t v = static_cast<std::uint32_t>(names.word(w));
    v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    names.set_word(w, static_cast<std::int32_t>(v));
  }
}

// A count and its range; `fix` is the value a count out of range is limited to.
struct CountCheck {
  std::string name;
  long value;
  long lo, hi;
};

template <class F>
void for_each_count(const TPCM& t, const LOWCOF& c, F&& f) {
  f(CountCheck{"NWP", t.NWP, 0, 100});
  f(CountCheck{"NSEAHT", t.NSEAHT, 0, 6});
  f(CountCheck{"NSEAHG", t.NSEAHG, 0, 40});
  f(CountCheck{"NCURNT", t.NCURNT, 0, 5});
  f(CountCheck{"IVESL", t.IVESL(), 0, 149});
  f(CountCheck{"IBUOY", t.IBUOY(), 0, 149});
  f(CountCheck{"NCYL", t.NCYL, 0, 50});
  f(CountCheck{"NTYP", t.NTYP, 0, 150});
  f(CountCheck{"NLIN", t.NLIN, 0, 150});
  f(CountCheck{"NDYNEV", t.NDYNEV, 0, 150});
  f(CountCheck{"HAWSTP", t.HAWSTP, 0, 150});
  f(CountCheck{"HAWSLN", t.HAWSLN, 0, 150});
  const int ntyp = std::clamp<int>(t.NTYP, 0, 150);
  for (int k = 1; k <= ntyp; ++k) {
    f(CountCheck{"NLINE(" + std::to_string(k) + ")", t.NLINE[k - 1], 0, 151});
    f(CountCheck{"NELEM(" + std::to_string(k) + ")", t.NELEM[k - 1], 0, 25});
    const int nl = std::clamp<int>(t.NLINE[k - 1], 0, 151);
    for (int j = 1; j <= nl; ++j)
      f(CountCheck{"LINTYP(" + std::to_string(j) + "," + std::to_string(k) + ")", t.LINTYP[k - 1][j - 1], 0, 150});
  }
  const int ndyn = std::clamp<int>(t.NDYNEV, 0, 150);
  for (int j = 1; j <= ndyn; ++j) f(CountCheck{"IDYNEV(" + std::to_string(j) + ")", t.IDYNEV[j - 1], 0, 150});
  f(CountCheck{"NUWNPT", c.NUWNPT, 0, 21});
  f(CountCheck{"NUCRPT", c.NUCRPT, 0, 21});
  f(CountCheck{"NUWVPT", c.NUWVPT, 0, 21});
  f(CountCheck{"NUQQPT", c.NUQQPT, 0, 21});
  f(CountCheck{"BUWNPT", c.BUWNPT, 0, 21});
  f(CountCheck{"BUCRPT", c.BUCRPT, 0, 21});
  f(CountCheck{"BUWVPT", c.BUWVPT, 0, 21});
  f(CountCheck{"BUQQPT", c.BUQQPT, 0, 21});
}

// 9.-10. Size and creator, and the damaged-file report. Returns whether the
// version word is damaged.
bool check_size_and_creator(LoadState& s) {
  const TPCM& t = tpcm();
  char& ANSWER = s.ANSWER;
  int& ftlsrv = s.ftlsrv;
  const int CREATQ = s.CREATQ;
  const int loclun = s.loclun;
  const bool server = s.server;
  const int file_code = s.file_code;
  const int expected = expected_image_words(file_code);
  if (file_code < 1 || file_code > 17) {
    ftlsrv = -1;
  } else if (expected != 0 && t.NTOGO != expected) {
    const bool own = file_code == CREATQ || file_code == 7 || file_code == 8 || file_code == 11;
    if (t.NTOGO > expected)
      ftlsrv = own ? 1 : 3;
    else
      ftlsrv = own ? 2 : 4;
  }
  // A version word that is not a number passes no version test truly: the
  // file is damaged.  Going on, the case is taken as of this version (no
  // upgrade) and shown page by page.
  const bool bad_version = !std::isfinite(t.VERNO);
  if (bad_version) ftlsrv = -1;
  // 10. Damaged-file report.
  if (ftlsrv == -1) {
    DATCRPT(loclun, server ? 3 : 4);
    if (server) refused_case_note(loclun, file_code, CREATQ);
    damaged_file_advice(s, Damage::NoCase);
    abort_question(loclun, true);
    if (bad_version && ANSWER == 'E') ANSWER = 'M';
  } else if (ftlsrv > 0 && server) {
    DATCRPT(loclun, 1);
    refused_case_note(loclun, file_code, CREATQ);
    abort_question(loclun, true);
  } else if (ftlsrv == 1) {
    DATCRPT(loclun, 2);
    abort_question(loclun, true);
  }
  return bad_version;
}

// 12. Copy for change detection: the image as read, with screen unit 0
// and the session words as the session starts them (below), so that
// what the file held there counts as no change.
void keep_change_copy(SessionCopies& copies) {
  TPCM& t = tpcm();
  const int edunit = t.EDUNIT, lback = t.LBACK, ipag = t.IPAG, lcopy = t.LCOPY;
  t.EDUNIT = 0;
  t.LBACK = t.IPAG = t.LCOPY = 0;
  // Most of the image is zero in most cases: its zero pages stay unwritten.
  qio::copy_record(copies.IOBUF, image(t).bytes().data(), sizeof copies.IOBUF);
  t.EDUNIT = edunit;
  t.LBACK = lback;
  t.IPAG = ipag;
  t.LCOPY = lcopy;
}

// Every count that later serves as a bound must lie in its range.
void check_counts(LoadState& s) {
  TPCM& t = tpcm();
  LOWCOF& low = lowcof();
  const int loclun = s.loclun;
  const std::string bad = damaged_counts(t, low);
  if (!bad.empty()) {
    DATCRPT(loclun, s.server ? 3 : 4);
    qio::write_wrapped(loclun, " ++> Counts out of range: " + bad);
    abort_question(loclun, true);
    limit_counts(t, low);
    if (s.ANSWER == 'E') s.ANSWER = 'M';
  }
}

// A file cut short before its version word holds no creator, version or
// writer that could be judged (the zeros it is padded with would read as a
// file of version 0.00 from another computer): a server run reports the
// size, as for any short file, and stops.
void stop_if_cut_before_version(const LoadState& s) {
  constexpr int kVersionWord = static_cast<int>(offsetof(TPCM, VERNO) / 4) + 1;
  if (s.copies.IERR1 != 4 || s.ntogo1 >= kVersionWord) return;
  const Messages msg{s.loclun, false};
  CLEAR(s.loclun);
  header(msg);
  msg("");
  msg(" ++> Input Data File smaller than expected:");
  msg("     Expected " + iw(kCaseImageWords, 6) + " I*4s, found " + iw(std::max(s.ntogo1, 0), 6) +
      " I*4s... CAUTION!");
  damaged_file_advice(s, Damage::Short);
  stop_error();
}

}  // namespace

// 9.-14. Checks of the case image read: size, creator, version, byte order
// and counts, with their warnings.
void read_case_image(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  s.file_code = t.SIMTYP;
  const int file_code = s.file_code;
  if (s.server) stop_if_cut_before_version(s);
  const bool bad_version = check_size_and_creator(s);
  if (id.keeps_change_copy) keep_change_copy(s.copies);
  if (bad_version) t.VERNO = id.VERNQ;
  // 13. Byte-order family and text repair, on the layout the file has.
  const float verno = std::fabs(t.VERNO);
  const float versn_delta = std::fabs(id.VERNQ) - verno;
  const bool old_layout = t.DAT_ID == 49 || verno < 6.00999f;
  s.ichswp = big_endian_family(id.CMPUTQ) != big_endian_family(t.CMPUTR) ? 1 : 0;
  if (s.ichswp) repair_text(t, file_code, old_layout, s.loclun);
  version_warnings(s, verno, versn_delta);
  check_counts(s);
}

// 15. Coefficient file missing while wind or current forces use it.
void check_coefficient_file(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  const int CREATQ = s.CREATQ;
  const int loclun = s.loclun;
  const bool server = s.server;
  const Messages msg{loclun, !server};
  if (s.copies.IERR0 != 1 || CREATQ < 10) return;
  std::int32_t swnfm = 0, scrfm = 0, swvfm = 0;
  std::int32_t wndusr = 0, curusr = 0, wavusr = 0, lctnkr = 0, lwtnkr = 0, lwnbrg = 0, lcrbrg = 0;
  INITFM(t.LWBARG(), swnfm, t.LCBARG(), scrfm, t.LWVCOF(), swvfm, loclun);
  TNKRID(t.LWBARG(), swnfm, wndusr, t.LCBARG(), scrfm, curusr, t.LWVCOF(), swvfm, wavusr, lctnkr, lwtnkr, lwnbrg,
         lcrbrg, loclun);
  if (wndusr == 1 || curusr == 1) {
    CLEAR(loclun);
    if (!server && !s.wrnfil_open) {
      ZQOPEN(kWarningsFile, 1, 0, t.IDRIVE, kWarningsUnit, kCaller, t.EDUNIT, id.CMPUTQ);
      s.wrnfil_open = true;
    }
    header(msg);
    msg("");
    msg(" ++> LOWDAT file not found. User-specified environmental coefficients ");
    msg("     will be missing.");
    abort_question(loclun, true);
    s.ANSWER = 'M';
    auto replace = [&](std::int32_t& word, int from, int to) {
      for (int f = 1; f <= 3; ++f)
        if (NIBVAL(word, f, loclun) == from) NIBSET(word, f, to, loclun);
    };
    replace(t.LWBARG(), 1, 4);
    replace(t.LCBARG(), 1, 6);
    replace(t.LWVCOF(), 1, 2);
    if (CREATQ == 10 || CREATQ == 13) {
      replace(t.BLWBRG(), 1, 3);
      replace(t.BLCBRG(), 1, 3);
      replace(t.BWVCOF(), 1, CREATQ == 10 ? 2 : 4);
    }
  }
}

}  // namespace loader_detail

std::string damaged_counts(const TPCM& t, const LOWCOF& c) {
  std::string out;
  loader_detail::for_each_count(t, c, [&](const loader_detail::CountCheck& k) {
    if (k.value < k.lo || k.value > k.hi) {
      if (!out.empty()) out += ", ";
      out += k.name + " = " + std::to_string(k.value);
    }
  });
  return out;
}

void limit_counts(TPCM& t, LOWCOF& c) {
  auto lim = [](std::int32_t& v, int lo, int hi) { v = std::clamp<std::int32_t>(v, lo, hi); };
  lim(t.NWP, 0, 100);
  lim(t.NSEAHT, 0, 6);
  lim(t.NSEAHG, 0, 40);
  lim(t.NCURNT, 0, 5);
  lim(t.IVESL(), 0, 149);
  lim(t.IBUOY(), 0, 149);
  lim(t.NCYL, 0, 50);
  lim(t.NTYP, 0, 150);
  lim(t.NLIN, 0, 150);
  lim(t.NDYNEV, 0, 150);
  lim(t.HAWSTP, 0, 150);
  lim(t.HAWSLN, 0, 150);
  for (int k = 0; k < t.NTYP; ++k) {
    lim(t.NLINE[k], 0, 151);
    lim(t.NELEM[k], 0, 25);
    for (int j = 0; j < t.NLINE[k]; ++j) lim(t.LINTYP[k][j], 0, 150);
  }
  for (int j = 0; j < t.NDYNEV; ++j) lim(t.IDYNEV[j], 0, 150);
  for (std::int32_t* n : {&c.NUWNPT, &c.NUCRPT, &c.NUWVPT, &c.NUQQPT, &c.BUWNPT, &c.BUCRPT, &c.BUWVPT, &c.BUQQPT})
    lim(*n, 0, 21);
}
