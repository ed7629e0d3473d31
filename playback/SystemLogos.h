// Where the system keeps its logos, and the program's own in their stead.
#pragma once

#include "playback/LogoSource.h"

#include <string>
#include <vector>

namespace zentrova {

// The logos in the system's folders (for a kind whose system file does not
// exist, the one in the logos folder beside the program), then the files
// named on the command line.
LogoSource SystemLogos(std::vector<std::wstring> namedFiles);

} // namespace zentrova
