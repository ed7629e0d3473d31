#include "tests/support/XScreen.h"

#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

// The root window read as it is. Not xwd: with windows whose colormap is not
// the root's (Wine gives every window one of its own) xwd -root recomposes
// the picture window by window, and paints a window that lies wholly inside
// another one of Wine's black although X holds it drawn; Xvfb's own frame
// buffer, XGetImage and ImageMagick's import all show it drawn.
std::string ImportCommand(const RECT& area, const std::string& target) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    return "import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
           std::to_string(area.left) + "+" + std::to_string(area.top) + " +repage -depth 8 " + ShellQuoted(target);
}

double MeanBrightness(const std::vector<std::uint32_t>& pixels) {
    if (pixels.empty()) return 0.0;
    double sum = 0;
    for (std::uint32_t p : pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum / (3.0 * 255.0 * static_cast<double>(pixels.size()));
}

double DifferingShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 8) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.size());
}

} // namespace

std::optional<std::vector<std::uint32_t>> CaptureX(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return std::nullopt;
    const TempDir dir;
    const fs::path file = dir / L"x.rgb";
    if (RunUnixShell(ImportCommand(area, "rgb:" + UnixPathOf(file))).exitCode != 0) return std::nullopt;
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bytes.size() != count * 3) return std::nullopt;
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = Rgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    return pixels;
}

XAgreement WaitUntilXShowsWhatWineDrew(const RECT& area, std::chrono::milliseconds timeout) {
    XAgreement result;
    WaitUntil(
        [&] {
            const std::vector<std::uint32_t> wine = CaptureScreen(area);
            const std::optional<std::vector<std::uint32_t>> x = CaptureX(area);
            if (!x) return false;
            result.differing = DifferingShare(*x, wine);
            result.xMean = MeanBrightness(*x);
            result.wineMean = MeanBrightness(wine);
            // A caret may blink between the two reads.
            result.agreed = result.differing <= 0.005;
            return result.agreed;
        },
        timeout, std::chrono::milliseconds(200));
    return result;
}

std::string Describe(const XAgreement& agreement) {
    char text[160];
    std::snprintf(text, sizeof text, "%.1f %% of the pixels differ; mean level on X %.2f, in Wine's read %.2f",
                  agreement.differing * 100.0, agreement.xMean, agreement.wineMean);
    return text;
}

bool SaveXPicture(const RECT& area, const std::string& unixPath) {
    return RunUnixShell(ImportCommand(area, unixPath)).exitCode == 0;
}

} // namespace testing_support
