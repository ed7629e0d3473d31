// A zlib stream (RFC 1950) of deflate blocks (RFC 1951) with the fixed codes,
// matches found through hash chains: enough to make the icon's PNG image
// small, with nothing beyond the standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::demo {

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data);

} // namespace zentrova::demo
