// Whole numbers as text in plain decimal digits, with "-" before a negative
// one, the same under every locale. Needs no Windows header.
#pragma once

#include <cstdint>
#include <string>

namespace base {

std::wstring DecimalText(std::int64_t value);

} // namespace base
