/*
 * Runs an interactive edit of a table of x, y, z rows, held as one flat array of reals, and
 * supplies the help screens, rotation matrix and row checks that go with it. A loop shows the
 * table, copies it to an 8-byte snapshot, reads an answer and acts on the caller's array.
 * Operations that move or rotate rows read the snapshot and write the live array, so source and
 * destination rows may overlap. A second copy, taken once on entry, serves the revert. The
 * rotation angle is read before the operation's own prompts and passes to it through member state.
 */
#include "vexnal/cordin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "sysutl/answers.h"
#include "sysutl/coords.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/matrix.h"

namespace {

// Rows the entry copy holds and the rotations accept.
constexpr int kCapacity = 150;

// Shown on entry to an oversized table and again each time a rotation is refused.
constexpr const char* kLimitLine = " ++> Array limit exceeded in CORDIN; coordinate rotations disabled";

// The texts are indexed by operation number less one, so their order must match the cases in
// operate and the items in display. Moving one without the others would show help for a different
// operation.
const std::vector<std::vector<const char*>>& operation_texts() {
  static const std::vector<std::vector<const char*>> texts = {
      {"     This item permits the coordinates associated with a chosen \"source",
       "     row\" to be copied into a specified set of rows. Row values and",
       "     other numerical inputs should be entered with separating commas as", "     indicated."},
      {"     This item permits the coordinates associated with a chosen range",
       "     of source rows to be copied elsewhere in the array. Numerical",
       "     inputs should be entered with separating commas as indicated."},
      {"     This item permits elimination of specified rows by collapsing the",
       "     array upwards. Numerical inputs should be entered with separating", "     commas as indicated."},
      {"     This item permits expansion of the array downwards (thereby",
       "     pushing the last rows \"off the end\") and inserts null rows for the",
       "     specified row numbers. Numerical inputs should be entered with", "     separating commas as indicated."},
      {"     This item permits the vectorial translation of selected rows by a",
       "     user-specified 3-vector. Numerical inputs should be entered with",
       "     separating commas as indicated."},
      {"     This item permits a counter-clockwise rotation, about the \"z\"",
       "     axis, of the (x,y) coordinate values for a selected range of rows.",
       "     The rotation angle is the same for all rows. Numerical inputs",
       "     should be entered with separating commas as indicated."},
      {"     This item permits re-definition of a range of rows by filling them",
       "     with the sequentially rotated (x,y) coordinates of any \"baseline\"",
       "     row. The rotations are counter-clockwise about the \"z\" axis, and",
       "     each re-defined row is rotated by the specified amount relative to",
       "     the row immediately preceeding it. This option facilitates filling",
       "     large coordinate arrays with sets of points having perfectly",
       "     periodic azimuthal symmetry, such as the fairleads of a round buoy",
       "     or turret which lie on equal angular intervals around a circle.",
       "     Numerical inputs should be entered with separating commas as", "     indicated."},
      {"     This item permits filling the array with the coordinates of a",
       "     contiguous *group* of source rows, with each row in the group",
       "     sequentially rotated the specified amount counter-clockwise about",
       "     the \"z\" axis. This option facilitates creation the of grouped sets",
       "     of points with azimuthal symmetry, such as the fairleads of a",
       "     turret with a \"bundled fairlead\" geometry, i.e., with 3 or more",
       "     \"bundles\" of two or more closely-spaced fairleads. Numerical",
       "     inputs should be entered with separating commas as indicated."},
      {"     This item will revert the coordinate array to the values which",
       "     existed on the initial entry to this window, to be used in case a",
       "     global change option was executed by mistake."},
  };
  return texts;
}

// k must be 1 to 9, since the index is used unchecked; CRDHLP tests the range before calling.
void write_operation_text(int k, int ioscrn) {
  qio::write_line(ioscrn, "");
  for (const char* line : operation_texts()[k - 1]) qio::write_line(ioscrn, line);
}

void pause(int ioscrn, int kbd) {
  int ignored = 0;
  PRSRET(ioscrn, kbd, ignored);
}

// (x', y') = ROT (x, y) through the 8-byte matrix product, stored as 4-byte reals.
void rotate(const double rot[4], double x, double y, float& xo, float& yo) {
  // x and y arrive by value and the result is built apart, so xo and yo may refer to the row the
  // point came from without the new x spoiling the calculation of y.
  const double point[2] = {x, y};
  double result[2] = {0.0, 0.0};
  DGMPRD(std::span<const double>(rot, 4), point, result, 2, 2, 1);
  xo = static_cast<float>(result[0]);
  yo = static_cast<float>(result[1]);
}

// One coordinate-table editing session.
class Editor {
 public:
  // The row count is widened before use in the size of the snapshot. CORDIN has already rejected a
  // count below 1 or a span too short for it, and the unchecked indexing in at and snap relies on
  // that.
  Editor(std::string_view ctype, std::span<float> r, int n, int ioscrn, int kbd)
      : ctype_(ctype), r_(r), n_(n), ioscrn_(ioscrn), kbd_(kbd), snap_(static_cast<std::size_t>(3) * n) {}

  // Repeats show, snapshot, ask and act until the answer is a zero or negative one that is not
  // handled here as help or redisplay.
  void run(int& itemp, int& lcopy, int& ipag);

 private:
  // Rows count from 1 and components from 0, so row 2, component 1 is element 3 * (2 - 1) + 1 = 4,
  // the y of the second point.
  float& at(int row, int c) { return r_[static_cast<std::size_t>(3) * (row - 1) + c]; }
  double snap(int row, int c) const { return snap_[static_cast<std::size_t>(3) * (row - 1) + c]; }
  void display(int lcopy);
  void take_snapshot();
  void edit_rows(int first);
  // Reads `count` row numbers (slots preset to 0); false for a blank line.
  bool read_rows(std::string_view text, int count, std::array<int, 3>& slots);
  // Validates one row number (message and pause when outside 1..N).
  bool valid(int row);
  // Validates an ordered pair.
  bool ordered(int first, int last);
  void operate(int k);
  void copy_row();
  void copy_paste();
  void delete_rows();
  void insert_rows();
  void translate();
  void rotate_rows();
  void fill_from_row();
  void fill_from_group();
  void revert();
  // A typed real as a row number, truncated toward zero; false when it has
  // no integer value.
  static bool truncated(float v, int& row);

  std::string_view ctype_;
  std::span<float> r_;
  int n_;
  int ioscrn_;
  int kbd_;
  // Rows held in save_, the smaller of the table's row count and kCapacity; entry copy and revert
  // must use the same number.
  int nloop_ = 0;
  // True once a row is retyped or an operation has passed its checks, until a revert. It decides
  // whether the revert item is listed and whether revert acts.
  bool changed_ = false;
  // The typed angle in degrees, counter-clockwise positive; the fill operations use it as the step
  // between rows or groups.
  float theta_ = 0.0f;
  // The angle handed to LODROT, with its sign opposite to theta_ because that matrix turns
  // clockwise for a positive angle. The fill operations change it as they go, so run sets it
  // afresh before each rotation.
  double angle_ = 0.0;
  // The table as it was on entry, in fixed storage, which is why only the first kCapacity rows can
  // be restored.
  std::array<float, 3 * kCapacity> save_{};
  // The table as last shown, refreshed before each answer. Values widened from 4-byte to 8-byte
  // reals and back are unchanged, so plain copies through it are exact.
  std::vector<double> snap_;
};

void Editor::run(int& itemp, int& lcopy, int& ipag) {
  changed_ = false;
  nloop_ = n_;
  if (n_ > kCapacity) {
    nloop_ = kCapacity;
    if (lcopy == 0) {
      CLEAR(ioscrn_);
      qio::write_line(ioscrn_, kLimitLine);
      qio::write_line(ioscrn_, "");
      int lback = 0;
      ABORT0(ioscrn_, kbd_, lback);
      // Leaves before anything is shown or changed, with itemp as the caller passed it.
      if (lback == -1) return;
    }
  }
  // Taken before the loop so that later edits cannot reach it; the count is capped to fit save_.
  std::copy_n(r_.begin(), static_cast<std::size_t>(3) * nloop_, save_.begin());
  for (;;) {
    display(lcopy);
    // Print mode leaves after one showing, before any prompt, and a zero itemp gives the caller no
    // navigation to follow.
    if (lcopy > 0) {
      TWOPG(lcopy, ioscrn_);
      itemp = 0;
      return;
    }
    // Must come before the answer is acted on: with an older snapshot, an operation would bring
    // back values from before the previous edit.
    take_snapshot();
    ENTSEL(itemp, ioscrn_, kbd_, ipag);
    const int answer = itemp;
    // Only the three rotations need an angle, so it is asked for here, ahead of their row prompts.
    // For a table of 10 rows these are answers 16 to 18.
    if (n_ >= 2 && answer >= n_ + 6 && answer <= n_ + 8) {
      if (n_ > kCapacity) {
        qio::write_line(ioscrn_, kLimitLine);
        qio::write_line(ioscrn_, "");
        pause(ioscrn_, kbd_);
        continue;
      }
      write_prompt("Enter rotation angle (degrees): ", ioscrn_);
      bool cr = false;
      float theta = 0.0f;
      CRREAD(theta, cr, kbd_);
      // A blank angle cancels the operation and shows the table again.
      if (cr) continue;
      theta_ = theta;
      // Typing 30 gives -30 here, which LODROT turns into a counter-clockwise rotation of 30
      // degrees.
      angle_ = -static_cast<double>(theta);
    }
    // Row numbers are tested first, then help and redisplay, then the operations, so that the
    // general test for zero or negative answers comes after the special ones.
    if (answer >= 1 && answer <= n_) {
      edit_rows(answer);
    } else if (answer == kNavHelp) {
      if (n_ >= 2) {
        CRDHLP(ioscrn_, kbd_, ipag, n_);
      } else {
        // A single row has no operations; equal line and base give operation 0, which CRDHLP
        // answers with its no-help message.
        CRDHLP(ioscrn_, kbd_, 1, 1);
      }
    } else if (answer == kNavRedisplay) {
      // shown again
    } else if (n_ >= 2 && answer >= n_ + 1 && answer <= n_ + 9) {
      // The operation number is the answer less the row count: with 10 rows, answer 13 is
      // operation 3, delete.
      operate(answer - n_);
    } else if (answer <= 0) {
      return;
    } else {
      note_no_item(answer);
    }
  }
}

// Print mode skips the screen clear. Values are shown to two decimals, but the table keeps its
// full precision.
void Editor::display(int lcopy) {
  if (lcopy == 0) CLEAR(ioscrn_);
  qio::write_line(ioscrn_, " ++> Enter " + std::string(ctype_));
  qio::write_line(ioscrn_, std::string("     ") + "       x          y          z");
  for (int j = 1; j <= n_; ++j) {
    std::string line = " " + qio::fmt_i(j, 3) + ") ";
    for (int c = 0; c < 3; ++c) line += qio::fmt_f(at(j, c), 11, 2);
    qio::write_line(ioscrn_, line);
  }
  // A one-row table offers no operations, matching the tests for at least two rows in run.
  if (n_ == 1) return;
  auto item = [&](int k, std::string_view text) {
    qio::write_line(ioscrn_, " " + qio::fmt_i(n_ + k, 3) + std::string(text));
  };
  qio::write_line(ioscrn_, "");
  item(1, ") Copy a single row to a range of rows");
  item(2, ") Copy-Paste a range of rows");
  item(3, ") Delete a range of rows & collapse array");
  item(4, ") Insert null rows & expand array");
  qio::write_line(ioscrn_, "");
  item(5, ") Translate a range of rows by a constant vector (dx,dy,dz)");
  qio::write_line(ioscrn_, "");
  item(6, ") Rotate a range of rows counter-clockwise about z axis");
  item(7, ") Fill a range of rows with incremental rotations of a selected row");
  item(8, ") Fill array with incremental rotations of a contiguous group of rows");
  // Answer N+9 is accepted even while this item is not listed; revert then does nothing.
  if (changed_) item(9, ") Revert to initial, unmodified coordinates");
}

void Editor::take_snapshot() {
  for (std::size_t i = 0; i < snap_.size(); ++i) snap_[i] = static_cast<double>(r_[i]);
}

// Starts at the chosen row and goes on to the next until a blank entry or the end of the table.
// Each row is edited in local copies and stored only after a completed entry, so the row at which
// the user stops keeps its values.
void Editor::edit_rows(int first) {
  for (int k = first; k <= n_; ++k) {
    float x = at(k, 0);
    float y = at(k, 1);
    float z = at(k, 2);
    bool cr = false;
    ENTCRD(k, x, y, z, 3, ioscrn_, kbd_, cr);
    if (cr) return;
    at(k, 0) = x;
    at(k, 1) = y;
    at(k, 2) = z;
    changed_ = true;
  }
}

bool Editor::read_rows(std::string_view text, int count, std::array<int, 3>& slots) {
  // A slot that receives no number stays 0, which valid rejects as a row.
  slots = {0, 0, 0};
  write_prompt(text, ioscrn_);
  bool cr = false;
  READNI(std::span<int>(slots.data(), static_cast<std::size_t>(count)), count, kbd_, ioscrn_, cr);
  return !cr;
}

// Callers join these checks with "or", so the first bad number gives its message and pause and the
// remaining checks are skipped.
bool Editor::valid(int row) {
  int ierr = 0;
  INDXCHK(row, n_, ierr, ioscrn_, kbd_);
  return ierr == 0;
}

bool Editor::ordered(int first, int last) {
  if (last < first) {
    INDXERR(ioscrn_, kbd_);
    return false;
  }
  return true;
}

bool Editor::truncated(float v, int& row) {
  // Written as a negated range test so that a not-a-number value also fails. Converting a real
  // outside the integer range is undefined in C++, so the test must come before the cast; 3.9
  // becomes row 3.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return false;
  row = static_cast<int>(v);
  return true;
}

void Editor::operate(int k) {
  switch (k) {
    case 1: copy_row(); break;
    case 2: copy_paste(); break;
    case 3: delete_rows(); break;
    case 4: insert_rows(); break;
    case 5: translate(); break;
    case 6: rotate_rows(); break;
    case 7: fill_from_row(); break;
    case 8: fill_from_group(); break;
    case 9: revert(); break;
    default: break;
  }
}

// The source is read from the snapshot, so it may lie inside the destination range.
void Editor::copy_row() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) destination rows (e.g.: 1,3): ", 2, v)) return;
  const int first = v[0];
  const int last = v[1];
  if (!valid(first) || !valid(last) || !ordered(first, last)) return;
  if (!read_rows("Enter source row for Copy: ", 1, v)) return;
  const int s = v[0];
  if (!valid(s)) return;
  changed_ = true;
  for (int i = first; i <= last; ++i) {
    for (int c = 0; c < 3; ++c) at(i, c) = static_cast<float>(snap(s, c));
  }
}

void Editor::copy_paste() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous rows to Copy (e.g.: 1,3): ", 2, v)) return;
  const int s1 = v[0];
  const int s2 = v[1];
  if (!valid(s1) || !valid(s2)) return;
  if (!read_rows("Enter starting row for Paste: ", 1, v)) return;
  const int p = v[0];
  if (!valid(p)) return;
  changed_ = true;
  if (s2 < s1) return;
  // A paste that would run past the table is cut at its last row. With 6 rows, copying 1 to 3 to
  // row 5 gives min(5 + 3 - 1, 6) = 6, so rows 5 and 6 take rows 1 and 2 and row 3 is dropped.
  const int e = std::min(p + s2 - s1, n_);
  for (int i = p; i <= e; ++i) {
    for (int c = 0; c < 3; ++c) at(i, c) = static_cast<float>(snap(s1 + (i - p), c));
  }
}

void Editor::delete_rows() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous rows to delete (e.g.: 1,3): ", 2, v)) return;
  const int a = v[0];
  const int b = v[1];
  if (!valid(a) || !valid(b) || !ordered(a, b)) return;
  changed_ = true;
  const int count = b - a + 1;
  for (int i = a; i <= n_; ++i) {
    // Rows below the deleted range move up, and the source stops at the last row, so the freed
    // rows at the end repeat it. With 6 rows and 2 to 3 deleted, rows 2 to 4 take 4 to 6, and rows
    // 5 and 6 both hold old row 6.
    const int from = std::min(i + count, n_);
    for (int c = 0; c < 3; ++c) at(i, c) = static_cast<float>(snap(from, c));
  }
}

void Editor::insert_rows() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous rows to zero out (e.g.: 1,3): ", 2, v)) return;
  const int a = v[0];
  const int b = v[1];
  if (!valid(a) || !valid(b) || !ordered(a, b)) return;
  changed_ = true;
  const int count = b - a + 1;
  // The rows from a on move down by count and those pushed past the end are lost. With 6 rows and
  // 2 to 3 zeroed, rows 6, 5 and 4 take 4, 3 and 2; the smallest source row is a, so the index
  // stays in the table.
  for (int i = n_; i >= b + 1; --i) {
    for (int c = 0; c < 3; ++c) at(i, c) = static_cast<float>(snap(i - count, c));
  }
  for (int i = a; i <= b; ++i) {
    for (int c = 0; c < 3; ++c) at(i, c) = 0.0f;
  }
}

// Row numbers are read as reals here and truncated. An unusable or out-of-range number returns to
// the table without a message, and a reversed pair moves nothing.
void Editor::translate() {
  float v1 = 0.0f;
  float v2 = 0.0f;
  float v3 = 0.0f;
  bool cr = false;
  write_prompt("Enter (first,last) contiguous rows to translate (e.g.: 1,4) ", ioscrn_);
  CRREAL(v1, v2, v3, cr, kbd_, 2);
  if (cr) return;
  int first = 0;
  int last = 0;
  if (!truncated(v1, first) || !truncated(v2, last)) return;
  int f = first;
  int l = last;
  POSCHK(f, n_);
  POSCHK(l, n_);
  // POSCHK alters a number that lies outside the table, so a difference from the typed row means
  // it was out of range.
  if (f != first || l != last) return;
  v1 = 0.0f;
  v2 = 0.0f;
  v3 = 0.0f;
  write_prompt("Enter offset vector (dx,dy,dz): ", ioscrn_);
  CRREAL(v1, v2, v3, cr, kbd_);
  if (cr) return;
  changed_ = true;
  // Each row depends only on itself, so the sum is made in place on the live table in 4-byte
  // reals.
  for (int i = first; i <= last; ++i) {
    at(i, 0) = at(i, 0) + v1;
    at(i, 1) = at(i, 1) + v2;
    at(i, 2) = at(i, 2) + v3;
  }
}

void Editor::rotate_rows() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous rows to rotate (e.g.: 1,4) ", 2, v)) return;
  const int a = v[0];
  const int b = v[1];
  if (!valid(a) || !valid(b) || !ordered(a, b)) return;
  changed_ = true;
  double rot[4];
  LODROT(angle_, rot);
  // One matrix serves the whole range, and z is left alone because the turn is about that axis.
  for (int i = a; i <= b; ++i) rotate(rot, snap(i, 0), snap(i, 1), at(i, 0), at(i, 1));
}

// The first filled row is already turned by one step from the source, not a copy of it. With 30
// degrees and rows 4 to 6, the rows stand at 30, 60 and 90 degrees from the source row.
void Editor::fill_from_row() {
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous rows to fill (e.g.: 1,3): ", 2, v)) return;
  const int a = v[0];
  const int b = v[1];
  if (!valid(a) || !valid(b) || !ordered(a, b)) return;
  if (!read_rows("Enter source row to rotate: ", 1, v)) return;
  const int s = v[0];
  if (!valid(s)) return;
  changed_ = true;
  for (int k = 0; k <= b - a; ++k) {
    double rot[4];
    LODROT(angle_, rot);
    rotate(rot, snap(s, 0), snap(s, 1), at(a + k, 0), at(a + k, 1));
    at(a + k, 2) = static_cast<float>(snap(s, 2));
    // Each row is computed from the source at the accumulated angle, not from the row before it,
    // so 4-byte rounding does not build up along the range.
    angle_ = angle_ - static_cast<double>(theta_);
  }
}

void Editor::fill_from_group() {
  // Drops the angle set by run so that the first copy is the group unturned; the step still comes
  // from theta_.
  angle_ = 0.0;
  std::array<int, 3> v{};
  if (!read_rows("Enter (first,last) contiguous source rows in group (e.g.: 1,3): ", 3, v)) return;
  const int g1 = v[0];
  const int g2 = v[1];
  if (!valid(g1) || !valid(g2)) return;
  if (!read_rows("Enter number of copies of rotated group: ", 1, v)) return;
  const int copies = v[0];
  // The number of copies is held to the same limits as a row number, 1 to the row count.
  if (!valid(copies)) return;
  changed_ = true;
  const int g = g2 - g1 + 1;
  for (int c = 1; c <= copies; ++c) {
    double rot[4];
    LODROT(angle_, rot);
    for (int j = 1; j <= g; ++j) {
      // Copies fill the table from row 1, wherever the group lies. With source rows 4 to 6 and 90
      // degrees, copy 1 puts them in rows 1 to 3 unturned, and copy 2 fills rows 4 to 6 turned by
      // 90. The snapshot still supplies the original group after its rows are overwritten.
      const int row = (c - 1) * g + j;
      // Copies that do not fit are cut at the end of the table, even partway through a group.
      if (row > n_) break;
      const int src = g1 + j - 1;
      rotate(rot, snap(src, 0), snap(src, 1), at(row, 0), at(row, 1));
      at(row, 2) = static_cast<float>(snap(src, 2));
    }
    angle_ = angle_ - static_cast<double>(theta_);
  }
}

// Restores only the rows kept on entry; rows beyond kCapacity keep their edits. Clearing the flag
// also takes the revert item off the list.
void Editor::revert() {
  if (!changed_) return;
  std::copy_n(save_.begin(), static_cast<std::size_t>(3) * nloop_, r_.begin());
  changed_ = false;
}

}  // namespace

void CORDIN(std::string_view CTYPE, std::span<float> R, int N, int IOSCRN, int KBD, int& ITEMP, int& LCOPY,
            int& IPAG) {
  // The test for a count below 1 comes first, so a negative count is not converted to a huge
  // unsigned size. The editor must not be built before this check passes.
  if (N < 1 || static_cast<std::size_t>(N) * 3 > R.size()) {
    qio::internal_error("CORDIN: table of " + std::to_string(R.size()) + " reals for " + std::to_string(N) +
                        " rows");
  }
  Editor editor(CTYPE, R, N, IOSCRN, KBD);
  editor.run(ITEMP, LCOPY, IPAG);
}

// Each screen ends in a pause so that it can be read before the next clear. The stars on each side
// fill half of what the title leaves of kWidth: (65 - 33) / 2 = 16.
void CRDHLP(int IOSCRN, int KBD, int LINE, int HLPFLG) {
  constexpr int kWidth = 65;
  constexpr std::string_view kTitle = "Coordinate Input Definition Notes";
  const std::string stars(static_cast<std::size_t>((kWidth - static_cast<int>(kTitle.size())) / 2), '*');
  CLEAR(IOSCRN);
  qio::write_line(IOSCRN, " " + stars + "  " + std::string(kTitle) + "  " + stars);
  LINES(IOSCRN, 1);
  if (LINE == 0) {
    for (int k = 1; k <= 6; ++k) write_operation_text(k, IOSCRN);
    pause(IOSCRN, KBD);
    CLEAR(IOSCRN);
    for (int k = 7; k <= 9; ++k) write_operation_text(k, IOSCRN);
    pause(IOSCRN, KBD);
    CLEAR(IOSCRN);
    return;
  }
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " ++> Item Number " + qio::fmt_i(LINE, LINE >= 10 ? 3 : 2));
  const long k = static_cast<long>(LINE) - HLPFLG;
  if (k >= 1 && k <= 9) {
    write_operation_text(static_cast<int>(k), IOSCRN);
  } else {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " ++> Sorry, no help for this item ...");
    qio::write_line(IOSCRN, "");
  }
  pause(IOSCRN, KBD);
}

// Stored by columns, the matrix gives x' = x cos a + y sin a and y' = -x sin a + y cos a, a
// clockwise turn for positive a. At -90 degrees the point (1, 0) goes to (0, 1), apart from
// rounding, which is why callers negate the typed angle.
void LODROT(double ANGLE, double ROT[4]) {
  const double a = ANGLE / static_cast<double>(kDegPerRad);
  ROT[0] = std::cos(a);
  ROT[3] = ROT[0];
  ROT[2] = std::sin(a);
  ROT[1] = -ROT[2];
}

void INDXCHK(int I, int N, int& IERR, int IOSCRN, int KBD) {
  IERR = 0;
  // POSCHK works on a copy because it may alter its argument; an unchanged copy means the row is
  // in the table.
  int copy = I;
  POSCHK(copy, N);
  if (copy != I) {
    INDXERR(IOSCRN, KBD);
    IERR = 1;
  }
}

void INDXERR(int IOSCRN, int KBD) {
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " >>> Row identification error...");
  pause(IOSCRN, KBD);
}
