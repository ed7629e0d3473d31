#include "usage/SwitchText.h"

#include "core/PlayType.h"
#include "base/Decimal.h"

namespace zentrova {

std::wstring BuildSwitchText(std::int16_t playType, const std::array<std::int16_t, 3>& times) {
    struct Piece {
        std::int16_t bit;
        const wchar_t* text;
    };
    static constexpr Piece kSwitches[] = {
        {ptStarting, L"/L "}, {ptWaiting, L"/W "}, {ptShutdown, L"/S "}, {ptFullScreen, L"/F "}, {ptAllFrames, L"/A "},
    };
    // A time only for a logo that plays: the others would be read and ignored.
    static constexpr Piece kTimes[] = {{ptStarting, L"/T1:"}, {ptWaiting, L"/T2:"}, {ptShutdown, L"/T3:"}};

    std::wstring text;
    for (const Piece& piece : kSwitches) {
        if (playType & piece.bit) text += piece.text;
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (playType & kTimes[i].bit) text += kTimes[i].text + base::DecimalText(times[i]) + L" ";
    }
    return text;
}

} // namespace zentrova
