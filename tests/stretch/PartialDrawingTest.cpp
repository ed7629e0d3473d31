// A tick of the playback scales a frame with the program's own scaler, the
// first whole and then only the rows of a logo that change between frames.
// What it leaves on the screen, read back from X, must be the very pixels
// that the system's stretch of the whole frame (StretchDIBits, COLORONCOLOR,
// into a bitmap the window paints from) shows: at window sizes that are and
// are not multiples of the picture, for the demo logos, a logo whose every
// row changes, one of many bands, and rows that change at the top, in the
// middle, at the bottom and in separate bands. Runs in a display of its own
// that holds the largest size (scripts/test-stretch).
#include "forms/Form.h"
#include "forms/Picture.h"
#include "playback/ChangingRows.h"
#include "playback/LogoFormat.h"
#include "demo/LogoArt.h"
#include "forms/Handle.h"
#include "tests/support/TestLogos.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;
using base::RowRange;

constexpr std::int32_t kFirstRotated = 200;

// A logo whose rows in the bands hold rotated indices, varying along the
// row and from row to row, and whose other rows hold diagonal stripes of
// still ones: a row drawn one off shows.
std::vector<std::uint8_t> BandedLogo(const std::vector<RowRange>& bands) {
    std::vector<std::uint8_t> file = MakeTestLogo({.firstRotated = kFirstRotated});
    for (int row = 0; row < 400; ++row) {
        bool rotated = false;
        for (const RowRange& band : bands) rotated = rotated || (row >= band.top && row < band.bottom);
        for (int x = 0; x < 320; ++x) {
            const int index = rotated ? kFirstRotated + (x + 3 * row) % (256 - kFirstRotated) : (x + row) % kFirstRotated;
            file[zentrova::kPixelOffset + static_cast<std::size_t>((399 - row) * 320 + x)] = static_cast<std::uint8_t>(index);
        }
    }
    return file;
}

// The logo's first and second frame as the player builds them.
struct Frames {
    std::vector<RowRange> changing;
    forms::Picture first, second;
};

void LoadPicture(forms::Picture& picture, const fs::path& path) {
    base::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    picture.Load(file.Get(), zentrova::kFrameLayout);
}

std::unique_ptr<Frames> BuildFrames(const std::vector<std::uint8_t>& logo, const TempDir& dir) {
    auto frames = std::make_unique<Frames>();
    auto store = std::make_unique<zentrova::LogoStore>();
    EXPECT_TRUE(zentrova::DecodeLogo(logo, store->Records()));
    const std::int32_t c = store->infoHeader.biClrImportant;
    frames->changing = zentrova::ChangingRows(store->pixels, c);
    std::vector<std::uint8_t> bytes(zentrova::kLogoBytes);
    const auto frameFile = std::span<std::uint8_t, zentrova::kLogoBytes>(bytes.data(), zentrova::kLogoBytes);
    zentrova::EncodeFrame(store->Records(), frameFile);
    WriteFile(dir / L"first.bmp", bytes);
    zentrova::RotatePalette(store->palette, c);
    zentrova::EncodeFrame(store->Records(), frameFile);
    WriteFile(dir / L"second.bmp", bytes);
    LoadPicture(frames->first, dir / L"first.bmp");
    LoadPicture(frames->second, dir / L"second.bmp");
    return frames;
}

forms::FormDesign CanvasDesign() {
    forms::FormDesign design;
    design.style = WS_POPUP;
    design.startPosition = forms::StartPosition::Manual;
    design.autoRedraw = true;
    design.backColorIndex = COLOR_DESKTOP;
    return design;
}

// A borderless window with a backing image, as the playback window draws.
class Canvas : public forms::Form {
public:
    Canvas(int width, int height) : forms::Form(CanvasDesign()) {
        Load();
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW);
        Show();
    }
    ~Canvas() override { Unload(); }
};

// The drawing as it was before the program scaled frames itself: the whole
// frame stretched by the system into a bitmap of the window's size, from
// which the window paints. A topmost window over the canvas while it lives.
class WholeStretch {
public:
    WholeStretch(const forms::Picture& picture, int width, int height) {
        static const ATOM windowClass = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = &Procedure;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = L"ZentrovaWholeStretch";
            return RegisterClassW(&c);
        }();
        mWindow = CreateWindowExW(WS_EX_TOPMOST, MAKEINTATOM(windowClass), L"", WS_POPUP, 0, 0, width, height, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        forms::WindowDC screen(mWindow);
        mDc.Reset(CreateCompatibleDC(screen.Get()));
        mBitmap.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
        mOld = SelectObject(mDc.Get(), mBitmap.Get());
        SetStretchBltMode(mDc.Get(), COLORONCOLOR);
        StretchDIBits(mDc.Get(), 0, 0, width, height, 0, 0, picture.Width(), picture.Height(), picture.Bits(),
                      picture.Info(), DIB_RGB_COLORS, SRCCOPY);
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mDc.Get()));
        ShowWindow(mWindow, SW_SHOWNOACTIVATE);
        UpdateWindow(mWindow);
    }
    ~WholeStretch() {
        DestroyWindow(mWindow);
        SelectObject(mDc.Get(), mOld);
    }
    WholeStretch(const WholeStretch&) = delete;
    WholeStretch& operator=(const WholeStretch&) = delete;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ERASEBKGND) return 1;
        if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const auto source = reinterpret_cast<HDC>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const RECT& r = paint.rcPaint;
        if (source) BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }

    HWND mWindow = nullptr;
    forms::UniqueDC mDc;
    forms::UniqueBitmap mBitmap;
    HGDIOBJ mOld = nullptr;
};

void PumpFor(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    MSG message;
    while (Clock::now() < end) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
}

// The window's area once its drawing has reached X: read until two reads agree.
std::vector<std::uint32_t> SettledXPixels(int width, int height) {
    std::vector<std::uint32_t> last;
    for (int attempt = 0; attempt < 10; ++attempt) {
        PumpFor(std::chrono::milliseconds(150));
        std::vector<std::uint32_t> now = CaptureX(RECT{0, 0, width, height}).value_or(std::vector<std::uint32_t>());
        if (!now.empty() && now == last) return now;
        last = std::move(now);
    }
    ADD_FAILURE() << "the screen did not settle";
    return last;
}

// Where two screens differ, as the user would look for it.
std::string FirstDifference(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& expected,
                            int width) {
    std::size_t count = 0, first = got.size();
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        if (got[i] == expected[i]) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0) return "";
    const int x = static_cast<int>(first % static_cast<std::size_t>(width)), y = static_cast<int>(first / static_cast<std::size_t>(width));
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%d, %d): %06X where the whole stretch shows %06X",
                  count, x, y, got[first], expected[first]);
    return text;
}

// Bands of five rows, one every thirteen, from the top row to the last.
std::vector<RowRange> ManyBands() {
    std::vector<RowRange> bands;
    for (int top = 0; top < 400; top += 13) bands.push_back({top, std::min(top + 5, 400)});
    bands.back().bottom = 400;
    return bands;
}

TEST(PartialDrawing, LeavesExactlyWhatTheSystemsWholeStretchShows) {
    using zentrova::demo::DemoKind;
    const struct {
        const char* what;
        std::vector<std::uint8_t> logo;
    } logos[] = {
        {"the demo starting logo", zentrova::demo::MakeDemoLogo(DemoKind::Starting)},
        {"the demo waiting logo", zentrova::demo::MakeDemoLogo(DemoKind::Waiting)},
        {"the demo shutdown logo", zentrova::demo::MakeDemoLogo(DemoKind::Shutdown)},
        {"every row changing", BandedLogo({{0, 400}})},
        {"many bands changing", BandedLogo(ManyBands())},
        {"rows changing at the top", BandedLogo({{0, 4}})},
        {"rows changing in the middle", BandedLogo({{197, 203}})},
        {"rows changing at the bottom", BandedLogo({{394, 400}})},
        {"rows changing in separate bands", BandedLogo({{0, 1}, {57, 60}, {133, 134}, {250, 262}, {399, 400}})},
    };
    const SIZE sizes[] = {{320, 400},   {640, 480},   {1024, 768}, {1366, 768},
                          {1920, 1080}, {3840, 2160}, {1021, 767}, {2559, 1439}};
    ASSERT_GE(GetSystemMetrics(SM_CXSCREEN), 3840) << "run in a display of 3840x2160 (scripts/test-stretch)";
    ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), 2160);
    TempDir dir;
    std::vector<std::unique_ptr<Frames>> frames;
    for (const auto& logo : logos) frames.push_back(BuildFrames(logo.logo, dir));
    ASSERT_EQ(frames[3]->changing, (std::vector<RowRange>{{0, 400}}));
    ASSERT_EQ(frames[4]->changing, ManyBands());
    for (const SIZE size : sizes) {
        const int width = size.cx, height = size.cy;
        Canvas canvas(width, height);
        for (std::size_t i = 0; i < std::size(logos); ++i) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << ", " << logos[i].what);
            ASSERT_FALSE(frames[i]->changing.empty());
            canvas.PaintPicture(frames[i]->first, 0, 0, width, height, 0, 0, 320, 400, SRCCOPY);
            canvas.PaintPictureRows(frames[i]->second, 0, 0, width, height, 0, 0, 320, 400, SRCCOPY,
                                    frames[i]->changing);
            const std::vector<std::uint32_t> partial = SettledXPixels(width, height);
            const WholeStretch whole(frames[i]->second, width, height);
            const std::vector<std::uint32_t> expected = SettledXPixels(width, height);
            ASSERT_EQ(partial.size(), expected.size());
            EXPECT_EQ(FirstDifference(partial, expected, width), "");
        }
    }
}

} // namespace
