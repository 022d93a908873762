// The pages of the low-frequency report written by its driver QUASOT:
// section III (vessel and environment summary), section IV (static
// equilibrium summary) and sections Va/Vb or V with the spar pages.
//
// Every page begins with the page start on the report unit IUNIT and ends
// with the end-of-page pause when the report is on the screen (IUNIT =
// EDUNIT).  Each section returns false as soon as a pause is answered with
// -1 or less: the driver then starts the report again at section III.
#pragma once

#include "lfreport/report_context.h"

// Page start: a cleared screen, a form-feed line on a disk report, a new
// sheet on the printer, nothing on the server unit.
void report_page_start();
// End-of-page pause (screen only); false for a back answer.
bool report_page_end();

bool write_section_three(const LowReportContext& c);
bool write_section_four(const LowReportContext& c);
bool write_section_five(const LowReportContext& c);
