// Joint-occurrence reduction of a wave-frequency storm-extreme peak factor for
// a response that also carries a low-frequency part: the square root of the
// ratio of the logarithms of the wave cycles that fall into the high part of
// the low-frequency excursion and of all wave cycles of the storm.
//   SIGHF   wave-frequency deviation (an amplitude at the sigma level)
//   SIGLF   low-frequency deviation at the same level (may be <= 0)
//   DURATN  storm duration, hours; WFREQ mean response frequency, rad/s
//   SIGFAC  sigma level of the inputs; not used
// Pure: reads only its arguments.  Result 1 when there is no low-frequency
// part or the storm holds fewer than 7.4 cycles.
#pragma once

float PKVAL(float SIGHF, float SIGLF, float DURATN, float WFREQ, float SIGFAC);
