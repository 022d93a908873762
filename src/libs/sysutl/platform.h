// Clock, the auxiliary directory, version words and addresses.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// Today's local month, day and four-digit year.
void ZQDATE(int& MM, int& DD, int& YYYY);

// Local time of day: minutes since midnight and seconds of the minute.
void ZQTIME(int& NMINS, int& NSECS);

// Makes directory `dirname` once, marked by the empty file "auxDirFlag" inside
// it (unit 9191).  computertype must be 5 or 21 (else a message and stop 1).
// IERR1: status of opening an existing marker (0: already made, IERR2 not
// set); IERR2: status of creating the marker.
void makedir(std::string_view dirname, int computertype, int& IERR1, int& IERR2);

// VERNO := the 4-byte real whose bits are those of IVERSN.
void VRCVRT(std::int32_t IVERSN, float& VERNO);

// The address of a variable (only differences within one record are used).
template <class T>
inline std::intptr_t LZQLOC(const T& FINDME) {
  return reinterpret_cast<std::intptr_t>(std::addressof(FINDME));
}
