// Upper- and lower-casing of the program's text, by one rule for both
// directions: the Latin letters, half-width and full-width (users of
// Japanese input methods often type the latter), change case; every other
// character stays as it is, so a text folds the same on every system and
// under every locale. Needs no Windows header.
#pragma once

#include <string>

namespace base {

std::wstring UpperCase(std::wstring text);
std::wstring LowerCase(std::wstring text);

} // namespace base
