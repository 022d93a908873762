// The working state of one low-frequency report: what the report driver
// QUASOT sets up on entry and every later stage of the report reads (the
// sections III to V and the envelope LOWLOD with its sections VI):
// the file names, the coefficient-model labels of section III, the
// one-model flags of the three coefficient families, the legacy and mooring
// flags, the centroid label of section IV, the typical sigma level, the
// sea-state identifier of the time-domain export and which of the report's
// auxiliary files are open.
//
// One instance for the run; QUASOT refills it at every call
// (low_report_setup), reset_low_report() starts a test clean.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

// Unit of "OFFSETS.qrpt", the buoy wave-cycle tables.  The report file
// itself is the case's report unit IUNIT (1 when the report goes to disk);
// the envelope data file is on kEnvelopeUnit (lfreport/lowlod.h).
inline constexpr int kOffsetsUnit = 21;

struct LowReportContext {
  std::string LOWOUT;            // "LOWOUT.qrpt"
  std::string OFSFIL;            // "OFFSETS.qrpt"
  std::string ENVELOPE_VIS_DAT;  // "td_aux/Envelope_Vis_Dat.kvsm", blank-padded to 60
  std::string MAINPG;            // "QUASOT", the caller named by the file opener

  // Coefficient-model labels (29 characters each), index = model code - 1.
  std::array<std::string, 5> TNKWND;
  std::array<std::string, 7> TNKCUR;
  std::array<std::string, 7> TNKWAV;

  // One-model flags of the wind, current and wave-drift selectors (INITFM).
  std::int32_t SWNFM = 0, SCRFM = 0, SWVFM = 0;

  bool LEGACY = false;     // legacy surge/sway normal-mode processing (LEGACY_ID nonzero)
  bool NOT_LEGACY = true;  // !LEGACY
  bool SPREAD = true;      // spread mooring (LSPM zero)
  std::string CENTROID;    // "Fairlead centroid" or "Vessel  centroid " (17 characters)
  std::string NUMSIG = "Two";  // typical sigma level: "Two" (ONETWO 0) or "One"
  float SIGFAC = 2.0f;         // 2.0 or 1.0 with it
  int SIGSEL = 2;              // the same level as an index: 2 or 1

  int waveEnvironID = 0;  // sea-state identifier handed back by the environment export

  // Auxiliary files opened by the set-up (the envelope writes them only then).
  bool offsets_open = false;   // kOffsetsUnit, "OFFSETS.qrpt"
  bool envelope_open = false;  // kEnvelopeUnit, the envelope data file
};

LowReportContext& low_report() noexcept;
void reset_low_report();

// Fills the names, labels and flags from the case record (the one-model
// flags too); leaves the file flags and waveEnvironID at their start values.
void low_report_setup(LowReportContext& c);

// The label of model CODE in a table: its row, or " Index error" padded to
// 29 characters for a code outside the table.
std::string model_label(std::span<const std::string> table, int code);
