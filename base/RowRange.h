// A run of whole rows of a picture. Needs no Windows header.
#pragma once

namespace base {

// Rows top up to, not including, bottom, counted from the picture's top.
struct RowRange {
    int top = 0;
    int bottom = 0;
    bool operator==(const RowRange&) const = default;
};

} // namespace base
