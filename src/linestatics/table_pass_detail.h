// The pass of the line tables (linestatics/statics_stage.h: table_pass)
// shared by its files: the pass over the layers and line types with the
// stage's diagnostics (table_pass.cpp), the table of one line type at one
// layer (type_table.cpp), and the pretension state and the tendon sums of the
// middle layer (table_pretension.cpp).
#pragma once
#include <initializer_list>
#include <string_view>

namespace lstage::table_pass_detail {

// Diagnostics on the screen unit: a label line, then integers in rows of ten
// I5 fields or reals in rows of six E12.4 fields.
void diag_ints(int unit, std::string_view label, std::initializer_list<int> v);
void diag_reals(int unit, std::string_view label, const float* v, int count);
void diag_reals(int unit, std::string_view label, std::initializer_list<float> v);

// The debug level of the stage (the "Input NBUG: " question).
void inbug(int edunit);
// The question again, where a debug level is set.
void reask_nbug(int edunit);

// Checked line number of position i of line type t.
int line_of(int i, int t);

// The table of line type t at layer k: its vertical span, sums and masses,
// row 1 at zero horizontal load, the rows under the growing loads and, at the
// middle layer, the tendon sums and the pretension state of its lines.
void tabulate_type(int t, int k);

// Tendon stiffness sums of line type t, right after its row-1 solution at the
// middle layer.
void tendon_sums(int t, int k);

// Scaling of the tendon sums and the displacement check, once all line types
// of the middle layer are done.
void scale_tendon_sums();

// The run stops where a tension-leg platform's trim and heel leave a tendon
// slack at its start (table_pretension.cpp).
void tilted_tendons_taut();

// Pretension state of every line of type t (middle layer k).
void pretension_state(int t, int k);

}  // namespace lstage::table_pass_detail
