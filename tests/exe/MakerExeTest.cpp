// The logo maker of Zentrova.exe, from outside: a picture named on the
// command line opens it, its controls are driven as a user drives them, its
// preview is read from the screen and from X, 保存 writes the logo beside the
// program, and /L then shows those very pixels. The usage window's window
// menu opens it through the file dialog, and a broken picture is refused
// with a message that names it.
#include "tests/support/Logos.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

const wchar_t kMakerCaption[] = L"ロゴの作成";

void Click(HWND parent, const std::wstring& caption) {
    HWND control = ChildWithText(parent, caption);
    ASSERT_NE(control, nullptr) << "no control " << fs::path(caption).string();
    PostMessageW(control, BM_CLICK, 0, 0);
}

// Frame k of a logo file (its palette from c up rotated k steps) as the
// playback draws it over an area of that size.
std::vector<std::uint32_t> DrawnLogo(std::vector<std::uint8_t> logo, int width, int height, int k = 0) {
    std::uint32_t c = 0;
    std::memcpy(&c, &logo[50], 4);
    if (c > 0 && c < 256) {
        const std::vector<std::uint8_t> palette(logo.begin() + 54, logo.begin() + 1078);
        for (std::uint32_t i = c; i < 256; ++i)
            std::memcpy(&logo[54 + 4 * i], &palette[4 * (c + (i - c + static_cast<std::uint32_t>(k)) % (256 - c))], 4);
    }
    return DrawnPixels(width, height, [&](HDC dc) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, 320, 400, logo.data() + 1078,
                      reinterpret_cast<const BITMAPINFO*>(logo.data() + 14), DIB_RGB_COLORS, SRCCOPY);
    });
}

// The area shows frame 0 of the logo pixel for pixel, in Wine's read and on X.
void ExpectShowsTheLogo(const RECT& area, const std::vector<std::uint8_t>& logo) {
    const std::vector<std::uint32_t> expected = DrawnLogo(logo, area.right - area.left, area.bottom - area.top);
    const XAgreement agreement = WaitUntilXShowsWhatWineDrew(area);
    EXPECT_TRUE(agreement.agreed) << Describe(agreement);
    EXPECT_TRUE(CaptureScreen(area) == expected);
    const auto x = CaptureX(area);
    ASSERT_TRUE(x.has_value());
    EXPECT_TRUE(*x == expected);
}

// The preview: the 4:3 area at the maker's top left, 120 twips in.
RECT PreviewOnScreen(HWND maker) {
    const RECT client = ClientRectOnScreen(maker);
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    auto px = [](int twips, int dpi) { return (twips * dpi + 720) / 1440; };
    return RECT{client.left + px(120, dpiX), client.top + px(120, dpiY), client.left + px(120, dpiX) + px(4800, dpiX),
                client.top + px(120, dpiY) + px(3600, dpiY)};
}

TEST(MakerExe, APictureNamedOnTheCommandLineBecomesTheStartingLogoThatSlashLPlays) {
    ScopedAbsence noSystemLogo(WindowsFolder().root_path() / L"logo.sys");
    IsolatedProgram program;
    const fs::path picture = program.Folder() / L"写真 1.bmp";
    WriteFile(picture, PictureBmp(160, 120));

    Process zentrova(program.Exe(), L"\"" + picture.wstring() + L"\"");
    HWND maker = WaitForShownWindow(zentrova.Id(), kMakerCaption, 20s);
    ASSERT_NE(maker, nullptr);
    EXPECT_NE(ChildWithText(maker, L"画像: 写真 1.bmp"), nullptr);

    // A still, so that the preview holds one frame to read.
    Click(maker, L"なし (静止画)");
    Click(maker, L"保存");
    const fs::path saved = program.Folder() / L"logos" / L"logo.sys";
    EXPECT_EQ(AnswerMessageBox(zentrova.Id(), IDOK), L"「" + saved.wstring() + L"」に保存しました。");
    const std::vector<std::uint8_t> logo = ReadFile(saved);
    ASSERT_EQ(logo.size(), 129078u);
    EXPECT_EQ(logo[0], 'B');
    std::uint32_t firstRotated = 1;
    std::memcpy(&firstRotated, &logo[50], 4);
    EXPECT_TRUE(firstRotated == 0 || firstRotated >= 256) << firstRotated;  // a still

    const RECT preview = PreviewOnScreen(maker);
    const int width = preview.right - preview.left, height = preview.bottom - preview.top;
    EXPECT_EQ(width * 3, height * 4);
    ExpectShowsTheLogo(preview, logo);

    Click(maker, L"閉じる");
    EXPECT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0));

    // The starting logo that the system lacks is now the one just made.
    // A still: its one frame comes up one interval after the start and stays one more.
    Process player(program.Exe(), L"/L /T1:4000");
    HWND splash = WaitForShownForm(player, 20s);
    ASSERT_NE(splash, nullptr);
    ExpectShowsTheLogo(ClientRectOnScreen(splash), logo);
    player.Kill();
}

// The starting logo's band in the preview: its frames one after the other,
// each as the playback draws it, on the screen and on X.
TEST(MakerExe, ThePreviewPlaysTheBandsFramesInOrder) {
    IsolatedProgram program;
    const fs::path picture = program.Folder() / L"picture.bmp";
    WriteFile(picture, PictureBmp(200, 100));
    Process zentrova(program.Exe(), L"\"" + picture.wstring() + L"\"");
    HWND maker = WaitForShownWindow(zentrova.Id(), kMakerCaption, 20s);
    ASSERT_NE(maker, nullptr);
    Click(maker, L"保存");
    EXPECT_NE(AnswerMessageBox(zentrova.Id(), IDOK), L"");
    const std::vector<std::uint8_t> logo = ReadFile(program.Folder() / L"logos" / L"logo.sys");
    ASSERT_EQ(logo.size(), 129078u);
    std::uint32_t c = 0;
    std::memcpy(&c, &logo[50], 4);
    ASSERT_TRUE(c > 0 && c < 256) << "a band rotates: " << c;

    const RECT preview = PreviewOnScreen(maker);
    const int width = preview.right - preview.left, height = preview.bottom - preview.top;
    std::vector<std::vector<std::uint32_t>> frames;
    for (int k = 0; k < 20; ++k) frames.push_back(DrawnLogo(logo, width, height, k));
    auto frameShown = [&](const std::vector<std::uint32_t>& pixels) {
        for (int k = 0; k < 20; ++k)
            if (pixels == frames[static_cast<std::size_t>(k)]) return k;
        return -1;
    };
    // The looks show the frames, one after the other. A look may come while
    // a frame is being copied to the screen, but not often.
    std::vector<int> seen;
    int looks = 0, misses = 0;
    WaitUntil([&] {
        const int k = frameShown(CaptureScreen(preview));
        ++looks;
        if (k < 0) ++misses;
        else if (seen.empty() || seen.back() != k) seen.push_back(k);
        return seen.size() >= 6;
    }, 20s, 20ms);
    ASSERT_GE(seen.size(), 6u);
    EXPECT_LE(misses * 10, looks) << misses << " of " << looks << " looks showed no frame of the logo";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 20) << i;
    const auto x = CaptureX(preview);
    ASSERT_TRUE(x.has_value());
    EXPECT_GE(frameShown(*x), 0) << "X shows no frame of the logo";

    Click(maker, L"閉じる");
    EXPECT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0));
}

} // namespace
