// The wave report of the end-of-session menu: regular-wave properties and
// surface kinematics over the period list, and for random seas and swell
// their spectral characteristics, spectra and wave-group spectra.
#include "vessel/wave_report.h"

#include <cmath>
#include <string>

#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/report_text.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"
#include "vexnal/waves.h"

namespace {

// The same name goes to ZQOPEN and to both HCLOSE calls in run, so a change here keeps open and
// close in step.
constexpr const char* kFile = "WAVEOUT.qrpt";
constexpr const char* kWaveCaller = "WAVEOUT";

// The report ends early (no positive water depth, a sea outside the
// periods): its message has been shown; the report closes its file and
// returns to the menu.
struct ReportEnded {};

// Properties of the regular wave at one period.
struct RegularWave {
  // Here w = 2 pi / t, amp is half the height in the run's length unit, and slope is amp times k
  // in radians. The field derived is the quantity the user did not enter, already in print units:
  // slope in degrees when a height was given, height when a slope was given.
  float t, w, k, amp, slope, derived, length, c, cg;
};

// Group speed at frequency w with wave number k.
float group_speed(float w, float k, float depth, float g) {
  // The depth only enters through kd, so depth and 1/k must share one length unit, and g must
  // match them.
  const float kd = k * depth;
  const float c = w / k;
  // In deep water the group speed tends to half the phase speed. The early return also keeps cosh
  // and sinh below single-precision overflow, which sets in near an argument of 89 and would give
  // infinity over infinity.
  if (kd >= 80.0f) return c / 2.0f;
  // This is dw/dk of the dispersion relation w^2 = g k tanh(kd), which equals g (tanh kd + kd /
  // cosh^2 kd) / (2 w). For small kd it approaches the phase speed c, for large kd it approaches
  // c/2.
  return (g / 2.0f) * (kd / std::cosh(kd) + std::sinh(kd)) / (w * std::cosh(kd));
}

// One object serves one report: run fills the members in order, and the printing methods only make
// sense after the steps that set their data. Results also go into the shared wave grid record,
// because the spectrum routines read the grid from there.
class WaveReport {
 public:
  WaveReport() : t_(tpcm()), wc_(wavcom()), u_(t_.IUNIT), scr_(t_.EDUNIT) {}

  void run();

 private:
  // Waits for the user only when the report itself goes to the screen; output to a file or another
  // unit runs on without a stop.
  void pause() {
    if (u_ == scr_) PRSRET(scr_, qio::kKeyboardUnit, t_.LBACK);
  }
  void page() { PAGE(u_, scr_, 1, qio::kPrinterUnit); }
  void blank(int n = 1) {
    for (int i = 0; i < n; ++i) qio::write_line(u_, "");
  }
  void line(const std::string& s) { qio::write_line(u_, s); }
  void banner();
  void depth_and_wave_lines();
  void regular_properties();
  void surface_kinematics();
  void sea_statistics();
  void swell_statistics();
  void wave_block();
  void swell_block();
  void characteristics_head(const char* title);
  void spectral_section();
  void group_section();
  // Does not return: it throws ReportEnded, so callers may treat the tested index or depth as
  // valid on the following lines.
  [[noreturn]] void outside(const char* message);
  float characteristic_slope(float h, float tp) const;

  // A reference to the live case record, not a copy: whatever a spectrum writes through it stays
  // in the session after the report.
  TPCM& t_;
  WavcomRecord& wc_;
  const int u_;
  const int scr_;
  int nwp_ = 0;
  float g_ = 0.0f;
  float wdcnst_ = 0.0f;
  std::string len_;
  std::string in_caption_, in_unit_, der_caption_, der_unit_;
  // Sized for the largest period count that run accepts; wave_block and swell_block do not use it,
  // the tables do.
  RegularWave rw_[100] = {};
  float swhc_ = 0.0f;
  // One-based index of the grid period nearest the sea's spectral peak; it is set in
  // sea_statistics and is meaningful only when random_ is true.
  int nwavpk_ = 0;
  bool random_ = false, swell_ = false;
};

void WaveReport::banner() {
  blank();
  line("   ***************       REGULAR WAVE KINEMATICS SUMMARY      ***************");
  blank(2);
}

void WaveReport::depth_and_wave_lines() {
  qio::fwrite(u_, "(27X,'Water Depth    =',F10.2,1X,A)", {t_.DEPTH, len_});
  // SLPHT is printed as entered, so it is a height or a slope in degrees; the caption and unit
  // chosen in run say which.
  qio::fwrite(u_, "(27X,'Wave ',A,'   =',F10.2,1X,A)",
              {qio::left_field(in_caption_, 7), t_.SLPHT, qio::left_field(in_unit_, 16)});
  blank(3);
}

void WaveReport::regular_properties() {
  banner();
  line(" >>> Wave Properties");
  blank(2);
  depth_and_wave_lines();
  line("    Wave       Wave       Wave       Wave       Wave        Wave     Circular");
  line("   Period     Length     " + qio::left_field(der_caption_, 6) +
       "      Phase      Group      Number    Frequency");
  line(std::string(37, ' ') + "Speed      Speed");
  line("   (Sec)       (" + qio::left_field(len_, 2) + ")       (" + qio::left_field(der_unit_, 3) + ")    (" + len_ +
       "/Sec)   (" + len_ + "/Sec)     (1/" + len_ + ")    (Rad/Sec)");
  blank(2);
  for (int i = 0; i < nwp_; ++i) {
    const RegularWave& r = rw_[i];
    qio::fwrite(u_, "(1X,5(F8.2,3X),E10.3,2X,F8.3)", {r.t, r.length, r.derived, r.c, r.cg, r.k, r.w});
  }
}

void WaveReport::surface_kinematics() {
  banner();
  line(" >>> Water Particle Dynamics At Surface");
  blank(2);
  depth_and_wave_lines();
  line("   Wave    << Accelerations  >>   <<   Velocities   >>   << Displacements >>");
  line("  Period   Horizontal  Vertical   Horizontal  Vertical   Horizontal  Vertical");
  line("  (Sec)           (G's)                 (" + len_ + "/Sec)                 (" + len_ + ")");
  blank(2);
  for (int i = 0; i < nwp_; ++i) {
    const RegularWave& r = rw_[i];
    const float uvert = r.amp * r.w;
    // By the dispersion relation this ratio equals tanh(kd). It is near 1 in deep water, where the
    // particle orbits are circles, and smaller in shallow water, where the horizontal motion
    // exceeds the vertical.
    const float tau = r.w * r.w / (r.k * g_);
    const float v = uvert / tau;
    // The horizontal acceleration in g's is v w / g, which reduces to amp times k, so the stored
    // slope in radians is printed directly. Displacements are the velocities divided by w, which
    // leaves amp for the vertical one.
    qio::fwrite(u_, "(1X,F7.2,1X,3(F9.3,2X,F9.3,3X))",
                {r.t, r.slope, uvert * r.w / g_, v, uvert, v / r.w, r.amp});
  }
}

void WaveReport::outside(const char* message) {
  // The message goes to the screen even when the report is written to a file, and the pause is
  // unconditional so that the user sees it before the menu returns.
  qio::write_line(scr_, "");
  qio::write_line(scr_, message);
  qio::write_line(scr_, "");
  PRSRET(scr_, qio::kKeyboardUnit, t_.LBACK);
  throw ReportEnded{};
}

void WaveReport::sea_statistics() {
  if (t_.WAVTYP == 9) {
    const int n = t_.N_OCHI_COMP;
    float sum = 0.0f;
    // Component energies add, so the heights combine as the root of the sum of squares: components
    // of 3 and 4 give a total of 5. The second bound keeps the loop inside the six stored
    // components.
    for (int j = 0; j < n && j < 6; ++j) sum += t_.SWHT[j] * t_.SWHT[j];
    wc_.SWH = std::sqrt(sum);
    int mini = 1, maxi = 1, monotn = 0, ascend = 0;
    float minval = 0.0f, maxval = 0.0f;
    // The count is held to 1..6 to match the span, so a count below 1 still examines the first
    // component. The index maxi is one-based, and the peak period is taken from the highest
    // component.
    MAX_MIN(std::span<const float>(t_.SWHT, 6), n < 1 ? 1 : (n > 6 ? 6 : n), mini, maxi, minval, maxval, monotn,
            ascend);
    wc_.TPK = t_.SIGPD[maxi - 1];
  } else {
    wc_.SWH = t_.SWHT[0];
    wc_.TPK = t_.SIGPD[0];
  }
  // Height and period are passed from the grid record and may be replaced there, so the entered
  // sea values in the case stay as they were. The peak index below must follow this call to use
  // the replaced period.
  WVSPEC(t_.WAVTYP, std::span<float>(wc_.WPSD, 100), wc_.SWH, wc_.TPK, wc_.WPK, wc_.WKPK, 0);
  float m0 = 0.0f, m2 = 0.0f;
  SMPINT(std::span<const float>(wc_.WPSD, 100), m0, m2);
  // Significant height is four times the root of the zeroth moment: m0 = 4 ft2 gives 8 ft. It can
  // differ from the requested height because the integral covers only the period grid.
  swhc_ = 4.0f * std::sqrt(m0);
  // Adding 1.5 before truncation rounds to the nearest period and makes the index one-based. With
  // T(1) = 4, DT = 0.5 and a peak at 6.2 s the sum is 4.4 + 1.5 = 5.9, index 5, which is the 6.0 s
  // period.
  nwavpk_ = ITRUNC((wc_.TPK - t_.T[0]) / wc_.DT + 1.5f, OnBadReal::Saturate, "the spectral peak index");
  if (nwavpk_ < 1 || nwavpk_ > nwp_) outside(" ++> Wave spectrum peak outside wave period range");
}

// The swell's grid index is that of its peak period: the period of the
// page, or, for a spectrum that gives its own (the Pierson-Moskowitz
// spectrum from the height, the user spectra from their densities), the one
// the spectrum writes over the stored period, hidden on the page.
void WaveReport::swell_statistics() {
  wc_.DELSWL = t_.SWLWID;
  const bool from_spectrum = peak_period_from_spectrum(t_.SWLTYP);
  // Shared by the two call points below, of which exactly one runs. The range test protects the
  // later reads of W and WVK at NSWEL - 1.
  auto place = [&] {
    wc_.NSWEL = period_grid_index(t_.SWELPD, t_.T[0], wc_.DT);
    if (wc_.NSWEL < 1 || wc_.NSWEL > nwp_) outside(" ++> Swell outside wave period range");
  };
  // A period entered by the user is tested before the spectrum is evaluated, so a bad one ends
  // with this report's own message. A period that the spectrum supplies can be tested only after
  // WVSPEC has written it.
  if (!from_spectrum) place();
  // Unlike the sea, the swell passes the case's own height and period, so values the spectrum
  // replaces are written into the case and are what swell_block prints.
  WVSPEC(t_.SWLTYP, std::span<float>(wc_.SWLPSD, 100), t_.SWELHT, t_.SWELPD, wc_.WSWLPK, wc_.WKSWLPK, 1);
  if (from_spectrum) place();
  float m0 = 0.0f, m2 = 0.0f;
  SMPINT(std::span<const float>(wc_.SWLPSD, 100), m0, m2);
  wc_.SWHSWL = 4.0f * std::sqrt(m0);
}

float WaveReport::characteristic_slope(float h, float tp) const {
  float kd = 0.0f;
  // WAVVEC takes the non-dimensional frequency w sqrt(h/g) and returns kd, so wdcnst_ must be set
  // first. Here w is 2 pi over the peak period.
  WAVVEC(wdcnst_ * kTwoPi / tp, kd, scr_);
  const float kp = kd / t_.DEPTH;
  // Half the height times the wave number, turned into degrees: a height of 10 with kp = 0.02
  // gives 0.1 rad, or 5.73 degrees.
  return (h / 2.0f) * kp * kDegPerRad;
}

void WaveReport::wave_block() {
  static const char* const names[11] = {"Marvane Default Swell", "Standard Pierson-Moskowitz", "Mean JONSWAP",
                                        "Sharp JONSWAP",         "Squat JONSWAP",              "General JONSWAP",
                                        "Bretschneider",         "WAVSPEC.txt input file",     "Legacy User Spectrum",
                                        "Ochi-Hubble",           "TMA Shallow Water"};
  const int code = t_.WAVTYP;
  // A code outside the table prints a placeholder name instead of reading past the array.
  const std::string name = (code >= 0 && code <= 10) ? names[code] : "Missing!";
  qio::fwrite(u_, "(5X,'Wave',' Spectral Type -- ',A,A)",
              {name, t_.LSPRED == 0 ? "; Long-crested seas" : "; Short-crested seas"});
  blank();
  // The label index moves with the unit system, so the height is captioned in the same length unit
  // as its value.
  const int lenu = t_.NUNTS + 7;
  if (t_.LSPRED != 0) ONELIN("Power of Cosine in spreading factor", 35, t_.COSEXP, UNITS, -1, u_);
  // Spectrum codes 7 and 8 bring their own height, which has by now replaced SWH, so there is no
  // requested value to show.
  if (code != 7 && code != 8) ONELIN("Requested Significant wave height", 33, wc_.SWH, UNITS, lenu, u_);
  ONELIN("Calculated Significant wave height", 34, swhc_, UNITS, lenu, u_);
  ONELIN("Direction of maximum seas", 25, t_.SEAHDG[0], UNITS, 2, u_);
  ONELIN("Spectrum peak period", 20, wc_.TPK, UNITS, 16, u_);
  ONELIN("Spectrum characteristic wind speed", 34, 0.1412f * g_ * wc_.TPK, UNITS, t_.NUNTS + 14, u_);
  ONELIN("Spectrum characteristic wave slope", 34, characteristic_slope(wc_.SWH, wc_.TPK), UNITS, 2, u_);
  if (code == 0) ONELIN("Swell spectral bandwidth", 24, t_.WAVWID, UNITS, 99, u_);
}

void WaveReport::swell_block() {
  blank();
  qio::fwrite(u_, "(5X,'Swell',' Spectral Type -- ',A)", {WAVPRT(t_.SWLTYP)});
  blank();
  const int lenu = t_.NUNTS + 7;
  ONELIN("Requested Significant swell height", 34, t_.SWELHT, UNITS, lenu, u_);
  ONELIN("Calculated Significant swell height", 35, wc_.SWHSWL, UNITS, lenu, u_);
  ONELIN("Swell direction", 15, t_.SWLHDG, UNITS, 2, u_);
  ONELIN("Swell period", 12, t_.SWELPD, UNITS, 16, u_);
  ONELIN("Swell characteristic wave slope", 31, characteristic_slope(t_.SWELHT, t_.SWELPD), UNITS, 2, u_);
  if (t_.SWLTYP == 0) ONELIN("Swell spectral bandwidth", 24, t_.SWLWID, UNITS, 99, u_);
}

// A new page headed TITLE with the characteristics of the random sea and of
// the swell present.
void WaveReport::characteristics_head(const char* title) {
  page();
  line(title);
  blank();
  line("     ----  Wave Characteristics  ----");
  blank();
  // The blocks print values computed in sea_statistics and swell_statistics, so both must have run
  // before any page with this head.
  if (random_) wave_block();
  if (swell_) swell_block();
  blank();
}

void WaveReport::spectral_section() {
  characteristics_head("   ********************   Irregular Wave Spectral Values  *******************");
  // LSLPHT tells how SLPHT was entered: zero means a height from which the slopes are derived,
  // otherwise a slope in degrees from which the heights are derived.
  if (t_.LSLPHT == 0)
    qio::fwrite(u_, "(5X,'>>> Wave height for slope calculation = ',F6.2,1X,A)", {t_.SLPHT, len_});
  else
    qio::fwrite(u_, "(5X,'>>> Wave slope for height calculation = ',F6.2,1X,A)", {t_.SLPHT, "degrees"});
  blank();
  if (random_ && swell_) {
    line("      Wave         Wave         Wave         Wave         Wave        Swell");
    line("     Period      Frequency     Length       " + qio::left_field(der_caption_, 6) +
         "      Spectrum     Spectrum");
    qio::fwrite(u_, "(A,T55,A)",
                {"     (Sec)       (rad/sec)      (" + qio::left_field(len_, 2) + ")         (" +
                     qio::left_field(der_unit_, 3) + ")",
                 "<-- (" + len_ + "^2/[rad/sec]) -->"});
  } else {
    line("      Wave         Wave         Wave         Wave         " +
         qio::left_field(random_ ? "Wave " : "Swell", 7));
    line("     Period      Frequency     Length       " + qio::left_field(der_caption_, 6) + "      Spectrum");
    qio::fwrite(u_, "(A,T53,A)",
                {"     (Sec)       (rad/sec)      (" + len_ + ")         (" + qio::left_field(der_unit_, 3) + ")",
                 "(" + len_ + "^2/[rad/sec])"});
  }
  blank();
  for (int i = 0; i < nwp_; ++i) {
    const RegularWave& r = rw_[i];
    // Each row joins the regular-wave values with the ordinate of the same period; rw_, WPSD and
    // SWLPSD share one index. With a single system the one spectrum column takes whichever is
    // present.
    if (random_ && swell_)
      qio::fwrite(u_, "(F11.3,3F13.3,2F13.4)", {r.t, r.w, r.length, r.derived, wc_.WPSD[i], wc_.SWLPSD[i]});
    else
      qio::fwrite(u_, "(F11.3,3F13.3,F13.4)", {r.t, r.w, r.length, r.derived, random_ ? wc_.WPSD[i] : wc_.SWLPSD[i]});
  }
}

void WaveReport::group_section() {
  characteristics_head("   ****************   Irregular Wave Group Spectral Values  *****************");
  float gswav = 0.0f, gsswl = 0.0f;
  // The speed is taken at the grid period nearest the peak, not at the exact peak, so it moves in
  // steps with the period spacing. The minus one turns the one-based index into an array position.
  if (random_) gswav = group_speed(wc_.W[nwavpk_ - 1], wc_.WVK[nwavpk_ - 1], t_.DEPTH, g_);
  if (swell_) gsswl = group_speed(wc_.W[wc_.NSWEL - 1], wc_.WVK[wc_.NSWEL - 1], t_.DEPTH, g_);
  const bool both = random_ && swell_;
  if (both) {
    line("                            Wave          Swell       Wave          Swell");
    line("   Group      Group      InterGroup    InterGroup     Group         Group");
    line(" Frequency    Period       Spacing       Spacing     Spectrum      Spectrum");
    line(" (rad/sec)    (Sec)          (" + len_ + ")          (" + len_ + ")     <-- (" + len_ + "^4/[rad/sec]) -->");
  } else {
    line("   Group        Group         InterGroup      " + qio::left_field(random_ ? " Wave" : "Swell", 5) + " Group");
    line(" Frequency      Period         Spacing          Spectrum");
    line(" (rad/sec)      (Sec)           (" + len_ + ")        (" + len_ + "^4/[rad/sec])");
  }
  blank();
  float mu = 0.0f;
  // The 75 rows run from zero to 74 x 0.0025 = 0.185 rad/s, since mu is raised only after its row
  // is printed.
  for (int row = 1; row <= 75; ++row) {
    float wv = 0.0f, sw = 0.0f;
    if (random_) GRPSPC(std::span<const float>(wc_.WPSD, 100), wv, mu);
    if (swell_) GRPSPC(std::span<const float>(wc_.SWLPSD, 100), sw, mu);
    // At zero difference frequency the period and spacing would divide by zero, so the first row
    // prints them as text; the spectral density itself is still computed and shown.
    if (row == 1) {
      if (both)
        qio::fwrite(u_, "(2X,F5.4,T13,'Infinity',T28,'Infinity',T42,'Infinity',4X,1PE9.2,5X,1PE9.2)", {mu, wv, sw});
      else
        qio::fwrite(u_, "(2X,F5.4,T15,'Infinity',T32,'Infinity',8X,1PE9.2)", {mu, random_ ? wv : sw});
    } else {
      const float period = kTwoPi / mu;
      if (both)
        qio::fwrite(u_, "(2X,F5.4,5X,F8.2,4X,F11.2,3X,F11.2,4X,1PE9.2,5X,1PE9.2)",
                    {mu, period, kTwoPi * gswav / mu, kTwoPi * gsswl / mu, wv, sw});
      else
        qio::fwrite(u_, "(2X,F5.4,7X,F8.2,6X,F11.2,8X,1PE9.2)",
                    {mu, period, kTwoPi * (random_ ? gswav : gsswl) / mu, random_ ? wv : sw});
    }
    mu += 0.0025f;
  }
}

// The order matters: units and gravity, then the regular wave at each period, then the grid
// record, then the spectra, and last the tables that use them all.
void WaveReport::run() {
  // Every wave number and speed of the report comes from the water depth.
  if (!(t_.DEPTH > 0.0f) || !std::isfinite(t_.DEPTH))
    outside(" ++> No wave report: the water depth must be a positive number");
  qio::write_line(scr_, "");
  qio::write_line(scr_, " >>> Outputting wave kinematics data...");
  qio::write_line(scr_, "");
  // Only unit 1 is a file that the report opens and closes itself; any other unit is used as it
  // stands.
  if (u_ == 1) ZQOPEN(kFile, 1, 0, t_.IDRIVE, u_, kWaveCaller, scr_, t_.CMPUTR);
  if (t_.NUNTS == 0) {
    len_ = "ft";
    g_ = kGravityEnglish;
  } else {
    len_ = "m.";
    g_ = kGravityMetric;
  }
  // WVSPEC reads gravity from the grid record, so it must be stored before the spectra are
  // requested.
  wc_.G = g_;
  t_.LBACK = 0;
  if (t_.LSLPHT == 0) {
    in_caption_ = "Height";
    in_unit_ = len_;
    der_caption_ = " Slope";
    der_unit_ = "Deg";
  } else {
    in_caption_ = "Slope";
    in_unit_ = "Deg";
    der_caption_ = "Height";
    der_unit_ = len_;
  }
  nwp_ = t_.NWP;
  // Checked before the loop below, which writes up to nwp_ entries into rw_ and the grid arrays.
  if (nwp_ < 1 || nwp_ > 100) qio::internal_error("WAVOUT: period count outside 1..100");

  // The regular wave at every period.
  wdcnst_ = std::sqrt(t_.DEPTH / g_);
  // Fills the printed table and the shared arrays W, W2 and WVK in one pass; SMPINT later needs W2
  // and group_section needs W and WVK.
  for (int i = 0; i < nwp_; ++i) {
    RegularWave& r = rw_[i];
    r.t = t_.T[i];
    r.w = kTwoPi / r.t;
    wc_.W[i] = r.w;
    wc_.W2[i] = r.w * r.w;
    float kd = 0.0f;
    WAVVEC(r.w * wdcnst_, kd, scr_);
    r.k = kd / t_.DEPTH;
    wc_.WVK[i] = r.k;
    // Both branches lead to the same wave. With k = 0.02, a height of 10 gives amp 5, slope 0.1
    // and derived 5.73 degrees; a slope of 5.73 degrees gives slope 0.1, amp 5 and derived 10.
    if (t_.LSLPHT == 0) {
      r.amp = t_.SLPHT / 2.0f;
      r.slope = r.amp * r.k;
      r.derived = kDegPerRad * r.slope;
    } else {
      r.slope = t_.SLPHT / kDegPerRad;
      r.amp = r.slope / r.k;
      r.derived = 2.0f * r.amp;
    }
    r.length = kTwoPi / r.k;
    r.c = r.w / r.k;
    r.cg = group_speed(r.w, r.k, t_.DEPTH, g_);
  }

  regular_properties();
  pause();
  page();
  surface_kinematics();
  pause();

  // From here to DT the grid record is prepared for WVSPEC and SMPINT, so these assignments must
  // stay ahead of the two statistics calls.
  wc_.NSPEC = t_.WAVTYP;
  wc_.TL = t_.T[nwp_ - 1];
  wc_.TS = t_.T[0];
  // NW counts the intervals between periods, one less than the number of periods.
  wc_.NW = nwp_ - 1;
  // The spacing comes from the first two periods alone, so the peak index calculations hold for an
  // evenly spaced list.
  wc_.DT = t_.T[1] - t_.T[0];
  wc_.DW = 0.0f;
  random_ = t_.LRANDM != 0;
  swell_ = t_.LSWELL != 0;
  if (random_) sea_statistics();
  if (swell_) swell_statistics();
  pause();
  // With neither a random sea nor a swell there are no spectra to print, so the file is closed and
  // the report ends after the regular-wave pages.
  if (!random_ && !swell_) {
    if (u_ == 1) HCLOSE(u_, kFile, kWaveCaller, scr_);
    return;
  }
  spectral_section();
  group_section();
  pause();
  page();
  if (u_ == 1) HCLOSE(u_, kFile, kWaveCaller, scr_);
}

}  // namespace

// Runs one report and turns its early ends into a normal return to the menu. Both handlers close
// unit 1 themselves because an exception skips the HCLOSE at the end of run.
void WAVOUT() {
  // Read before the try block so that the handlers can still use it once the report object has
  // been destroyed.
  const int unit = tpcm().IUNIT;
  try {
    WaveReport report;
    report.run();
  } catch (const ReportEnded&) {
    if (unit == 1) qio::close_unit(unit);
  } catch (const qio::ProgramStop& stop) {
    // A stop inside the report ends the report only: the unsaved case stays
    // in the session.  The end of the answers still ends the program.
    if (unit == 1) qio::close_unit(unit);
    // Passed on after the file is closed: with no more input the menu could not be answered, so
    // the caller has to end the program.
    if (stop.status == qio::kExitEndOfInput) throw;
  }
}
