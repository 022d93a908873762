// Fatal errors of the environmental loads.
#pragma once
#include <initializer_list>
#include <string_view>

namespace envl {

// Writes " ++> FATAL error: " followed by TEXT on IOSCRN and stops (status 1).
// Further lines follow it as they stand.
[[noreturn]] void fatal(int IOSCRN, std::string_view text, std::initializer_list<std::string_view> more = {});

}  // namespace envl
