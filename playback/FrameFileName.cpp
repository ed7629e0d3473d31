/*
 * Builds a frame file's name from a process id and checks names against that form.
 */
#include "playback/FrameFileName.h"

#include "base/Decimal.h"

#include <cwchar>

namespace zentrova {

std::wstring FrameFileName(std::uint32_t processId) {
    return L"~logo-" + base::DecimalText(processId) + L".tmp";
}

bool IsFrameFileName(const wchar_t* name) {
    if (std::wcsncmp(name, L"~logo-", 6) != 0) return false;
    // A process id: 1 to 10 digits.
    const wchar_t* at = name + 6;
    while (*at >= L'0' && *at <= L'9' && at - name <= 16) ++at;
    // The scan takes at most 11 digits, one more than allowed, so longer numbers fail here.
    const std::ptrdiff_t digits = at - name - 6;
    return digits >= 1 && digits <= 10 && std::wcscmp(at, L".tmp") == 0;
}

} // namespace zentrova
