// The static-offset description box.
#include "vexnal/iobox.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

// Both the greatest width of the box and the width of the area in which it is centred.
constexpr int kAreaWidth = 78;

// Three components in F5.2, separated by commas and closed by ")".
std::string vector_text(std::span<const float> v, std::size_t first) {
  // Reads v[first] to v[first + 2] without a check of its own; the callers run need() beforehand.
  // The opening parenthesis belongs to the text in front.
  return qio::fmt_f(v[first], 5, 2) + "," + qio::fmt_f(v[first + 1], 5, 2) + "," + qio::fmt_f(v[first + 2], 5, 2) +
         ")";
}

std::string system_name(int selector) { return selector == 0 ? "Global" : "Vessel"; }
char system_letter(int selector) { return selector == 0 ? 'G' : 'V'; }

// "Lx,Ly,Lz) = (" for the system letter L.
std::string axis_pieces(char letter) {
  // The letter G gives "Gx,Gy,Gz) = (". The parenthesis closed here is opened by the caller's
  // text, and the one opened here is closed by vector_text.
  std::string s;
  s += letter;
  s += "x,";
  s += letter;
  s += "y,";
  s += letter;
  s += "z) = (";
  return s;
}

void need(std::span<const float> v, std::size_t n) {
  // n is the highest element, counted from 1, that the type reads; it is handed to the index check
  // only when the vector is too short.
  if (v.size() < n) qio::check_index(static_cast<long>(n), static_cast<long>(v.size()), "IOBOX direction vector");
}

}  // namespace

int IBIG(int I1, int I2, int I3, int I4) { return std::max({I1, I2, I3, I4}); }

void IOBOX(int TABTYP, float ANGVAR, std::span<const float> DIRVEC, std::span<const float, 3> FDIR, int MTCHFT,
           int IUNIT, int FCVES, int TQVES) {
  std::string heading;
  // Up to three description rows; an empty text stands for a row the type
  // does not have (width 0).  Type 7 writes an empty row before its third.
  std::string rows[3];
  switch (TABTYP) {
    case 1:
      heading = "Offset Type: Rectilinear Lateral Translation";
      rows[0] = "Plan-View Offset Direction = " + qio::fmt_f(ANGVAR, 7, 2) + " deg";
      break;
    case 2:
      heading = "Offset Type: Rotational Yaw Translation";
      rows[0] = "Rotation Sense = " + qio::fmt_f(ANGVAR, 3, 0) + (ANGVAR == 1.0f ? " (C-Clockwise)" : " (Clockwise)");
      break;
    case 3:
      need(DIRVEC, 3);
      heading = "Offset Type: Oblique Axis Rotation";
      rows[0] = "Axis Direction (Gx,Gy,Gz) = (" + vector_text(DIRVEC, 0);
      rows[1] = "Rotation Sense = " + qio::fmt_f(ANGVAR, 3, 0) +
                (ANGVAR == 1.0f ? " (Advancing right-handed screw)" : " (Retreating right-handed screw)");
      break;
    case 4:
      heading = "Offset Type: Rectilinear Vertical Translation";
      break;
    case 5:
      need(DIRVEC, 3);
      heading = "Offset Type: Rectilinear Oblique Translation";
      rows[0] = "Offset Direction (Gx,Gy,Gz) = (" + vector_text(DIRVEC, 0);
      break;
    case 6:
      need(DIRVEC, 3);
      heading = "Offset Type: User-specified input file";
      rows[0] = "Initial Direction (Gx,Gy,Gz) = (" + vector_text(DIRVEC, 0);
      break;
    case 7:
      // The moment axis is read from index 30 to 32, so a matched moment needs 33 elements; the
      // force direction alone needs 3.
      need(DIRVEC, MTCHFT == 1 ? 33 : 3);
      heading = "Offset Type: Specified Force; Continuous Static Equilibrium";
      if (MTCHFT == 1) {
        rows[0] = system_name(TQVES) + "-Relative Moment Axis:     (" + axis_pieces(system_letter(TQVES)) +
                  vector_text(DIRVEC, 30);
      }
      // Rows 1 and 2 are filled whether or not there is a moment axis, so row 0 stays empty when
      // MTCHFT is not 1.
      rows[1] = system_name(FCVES) + "-Relative Force Direction: (" + axis_pieces(system_letter(FCVES)) +
                vector_text(DIRVEC, 0);
      rows[2] = "Force Application Point (Vx,Vy,Vz) = (" + qio::fmt_f(FDIR[0], 8, 2) + "," +
                qio::fmt_f(FDIR[1], 8, 2) + "," + qio::fmt_f(FDIR[2], 8, 2) + ")";
      break;
    case 8:
      need(DIRVEC, 3);
      heading = "Offset Type: Specified Torque; Continuous Static Equilibrium";
      rows[0] = system_name(TQVES) + "-Relative Moment Axis (" + axis_pieces(system_letter(TQVES)) +
                vector_text(DIRVEC, 0);
      break;
    default:
      // Leaves before the first write, so an unknown type does not produce an empty frame.
      return;
  }

  auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  const int widest = IBIG(width(heading), width(rows[0]), width(rows[1]), width(rows[2]));
  // The 8 extra columns are the two "::" edges and two blanks on each side of the widest text.
  // Type 4 has only its heading of 45 characters, so the box is 53 wide and the margin (78 - 53) /
  // 2 = 12.
  const int box = std::min(widest + 8, kAreaWidth);
  const std::string margin(static_cast<std::size_t>((kAreaWidth - box) / 2), ' ');

  const std::string border = margin + std::string(static_cast<std::size_t>(box), ':');
  const std::string empty = margin + "::" + std::string(static_cast<std::size_t>(box - 4), ' ') + "::";
  auto text_row = [&](const std::string& text) {
    // Four columns go to the edges and half of the rest leads the text. The lower limit of 0
    // matters because a negative count cast to size_t would ask for an enormous string.
    const int lead = std::max((box - width(text) - 4) / 2, 0);
    std::string row = margin + "::" + std::string(static_cast<std::size_t>(lead), ' ') + text;
    // Counted from the left edge of the box, without the margin, so that the fill ends two columns
    // before the right edge. An odd blank goes to the right: 44 characters in a box of 53 get 2
    // blanks before and 3 after.
    const int used = static_cast<int>(row.size() - margin.size());
    row += std::string(static_cast<std::size_t>(std::max(box - 2 - used, 0)), ' ');
    row += "::";
    return row;
  };

  qio::write_line(IUNIT, border);
  qio::write_line(IUNIT, empty);
  qio::write_line(IUNIT, text_row(heading));
  qio::write_line(IUNIT, empty);
  // Type 7 sets its application point apart with an empty row, which the plain loop for the other
  // types cannot do. Its moment axis row is left out, not written blank, when there is none.
  if (TABTYP == 7) {
    if (!rows[0].empty()) qio::write_line(IUNIT, text_row(rows[0]));
    qio::write_line(IUNIT, text_row(rows[1]));
    qio::write_line(IUNIT, empty);
    qio::write_line(IUNIT, text_row(rows[2]));
  } else {
    for (const std::string& r : rows) {
      if (!r.empty()) qio::write_line(IUNIT, text_row(r));
    }
  }
  qio::write_line(IUNIT, empty);
  qio::write_line(IUNIT, border);
}
