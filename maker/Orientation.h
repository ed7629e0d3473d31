// A photograph stood the way its camera says it was held (the EXIF
// orientation, 1 to 8).
#pragma once

#include "maker/Picture.h"

namespace zentrova::maker {

// 1 (or anything out of range) leaves the picture as it is; 5 to 8 swap its sides.
Picture Oriented(const Picture& picture, int orientation);

} // namespace zentrova::maker
