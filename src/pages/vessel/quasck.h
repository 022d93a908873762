// Editor page 6: whether the analysis includes the low-frequency (slow-drift)
// dynamics, and per mode (surge, sway, yaw) whether its damping is computed or
// given by the user in percent of critical.
#pragma once
#include <cstdint>
#include <string_view>

// The page.  Every argument is the case-record member of that name; KBD is the
// keyboard unit.  Leaves the navigation code in LBACK; it refuses to be left
// while a user-specified damping in use is not positive.
void QUASCK(std::int32_t& LBACK, std::int32_t& LQUAS, std::int32_t& EDUNIT, int KBD, std::int32_t& IPAG,
            std::int32_t& IBATCH, std::int32_t& LCOPY, std::string_view PAGE, std::int32_t& LSGLFD,
            std::int32_t& LSWLFD, std::int32_t& LYWLFD, float& SGLFDP, float& SWLFDP, float& YWLFDP);

// Help of the page: LINE 0 both notes, else the note of item LINE.  LINE
// receives the answer to the closing pause.
void QUASHP(int IOSCRN, int KBD, std::int32_t& LINE);
