// The playback window, created in this process and watched from a second
// thread while it plays, as a user would see it.
#include "app/Options.h"
#include "core/Module1.h"
#include "base/Error.h"
#include "forms/Handle.h"
#include "playback/Splash.h"
#include "tests/support/Logos.h"
#include "tests/support/TestLogos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using zentrova::gLastFrame;
using zentrova::gPlayType;
using zentrova::gTimes;
using zentrova::SplashForm;

// Members are built in the order written, so dir exists before framePath and frames take their
// paths from it, and is destroyed after them. Each test declares its Fixture before the
// SplashForm, which keeps a source that points back into it.
struct Fixture {
    TempDir dir;
    std::map<int, fs::path> files;
    fs::path framePath = dir / L"~logo.tmp";
    zentrova::LogoFrames frames{framePath.wstring()};

    void Put(int kind, const std::vector<std::uint8_t>& bytes) {
        files[kind] = dir / (L"logo" + std::to_wstring(kind) + L".sys");
        WriteFile(files[kind], bytes);
    }
    // A kind that was never Put gets the path of a file that does not exist, so a test leaves a
    // logo out simply by not calling Put for it.
    std::wstring PathOf(int kind) const {
        auto it = files.find(kind);
        return it == files.end() ? (dir / L"missing.sys").wstring() : it->second.wstring();
    }
    // The fixture's files in place of the system's, looked up when the window plays.
    zentrova::LogoSource Source() const {
        // The lambda holds only this and asks PathOf when it is called, so a file Put after this
        // call still counts, and the Fixture must stay in place for as long as the source is used.
        return zentrova::LogoSource([this](std::int16_t kind) { return PathOf(kind); }, {});
    }
};

// The play type and the times are globals that outlive a test, so every test here that plays a
// window sets both before Load. The three times are milliseconds for the starting, waiting and
// shutdown logos, in that order.
void Configure(std::int16_t playType, std::int16_t t1 = 200, std::int16_t t2 = 1500, std::int16_t t3 = 1200) {
    gPlayType = playType;
    gTimes = {t1, t2, t3};
}

// Watches a window from another thread while the test thread plays it.
class Watcher {
public:
    // The thread copies watch but refers to splash and to whatever watch captures, so those are
    // declared outside the block that holds the Watcher. If no handle appears within 5 s, watch is
    // not called at all and the test's results keep their initial values.
    explicit Watcher(std::function<void(HWND)> watch, SplashForm& splash) {
        mThread = std::thread([this, watch, &splash] {
            HWND window = nullptr;
            WaitUntil([&] { return (window = splash.Handle()) != nullptr; }, 5s, 1ms);
            if (window) watch(window);
        });
    }
    // The join makes the end of the enclosing block wait for watch to return. Plain variables that
    // watch writes can therefore be read after the block without a lock.
    ~Watcher() { mThread.join(); }

private:
    std::thread mThread;
};

// Half of a screen side as the window takes it, worked out here on its own:
// the side in whole twips, halved with the remainder dropped, back in pixels.
int HalfSidePixels(int screenPixels, int dpi) {
    // The dropped half twip can decide a pixel. 1365 pixels at 96 dpi are 20475 twips, half of
    // that is 10237, and 10237 * 96 / 1440 = 682.47 gives 682, where rounding 1365 / 2 directly
    // would give 683.
    const long twips = std::lround(screenPixels * 1440.0 / dpi);
    return static_cast<int>(std::lround((twips / 2) * dpi / 1440.0));
}

// The playback window's topmost bit at the moment it goes, read by a hook
// on the thread that runs the window.
std::atomic<HWND> gWatchedWindow{nullptr};
// Stays empty until the hook sees the watched window go. The hook runs on the test thread, which
// also reads the value, so only the handle, stored by the watcher thread, is atomic.
std::optional<bool> gTopmostWhenDestroyed;

// A WH_CALLWNDPROC hook runs before the window procedure receives the sent message, so at
// WM_DESTROY the handle is still valid and its extended style can still be read.
LRESULT CALLBACK RecordTopmostWhenDestroyed(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The code is tested first because the message may be examined only for HC_ACTION; the other
    // calls are just passed on.
    if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == gWatchedWindow.load())
        gTopmostWhenDestroyed = (GetWindowLongW(message->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(SplashWindow, SizeTopmostAndHiddenUntilTheFirstTick) {
    struct Case {
        std::int16_t playType;
        bool fullScreen;
    };
    for (const Case& test : {Case{zentrova::ptStarting, false}, Case{zentrova::ptStarting | zentrova::ptFullScreen, true}}) {
        SCOPED_TRACE(test.playType);
        Fixture fixture;
        fixture.Put(0, SolidLogo(7));
        SplashForm splash(fixture.Source(), fixture.frames);
        constexpr auto kInterval = 1500ms;
        Configure(test.playType, static_cast<std::int16_t>(kInterval.count()));

        std::atomic<bool> hiddenEarly{false}, shown{false}, topmost{false};
        RECT outer{};
        Clock::duration shownAfter{};
        const auto start = Clock::now();
        {
            Watcher watcher(
                [&](HWND window) {
                    // Looked at once the playing thread waits for messages:
                    // the window is made and sized, and its timer runs.
                    hiddenEarly = Answers(window) && !IsWindowVisible(window);
                    if (WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5s, 1ms)) {
                        shownAfter = Clock::now() - start;
                        shown = true;
                        outer = WindowRect(window);
                        topmost = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                    }
                },
                splash);
            splash.Load();
        }
        EXPECT_TRUE(hiddenEarly) << "the window must stay hidden until the first frame is drawn";
        ASSERT_TRUE(shown);
        EXPECT_TRUE(topmost);
        EXPECT_GE(shownAfter, kInterval * 9 / 10);
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        if (test.fullScreen) {
            EXPECT_EQ(outer.left, 0);
            EXPECT_EQ(outer.top, 0);
            EXPECT_EQ(outer.right, screenWidth);
            EXPECT_EQ(outer.bottom, screenHeight);
        } else {
            forms::WindowDC screen(nullptr);
            const int width = HalfSidePixels(screenWidth, GetDeviceCaps(screen.Get(), LOGPIXELSX));
            const int height = HalfSidePixels(screenHeight, GetDeviceCaps(screen.Get(), LOGPIXELSY));
            EXPECT_EQ(outer.right - outer.left, width);
            EXPECT_EQ(outer.bottom - outer.top, height);
            EXPECT_EQ(outer.left, (screenWidth - width) / 2);
            EXPECT_EQ(outer.top, (screenHeight - height) / 2);
        }
        EXPECT_FALSE(fs::exists(fixture.framePath));
    }
}

TEST(SplashWindow, DrawsEveryFrameOfTheRotationInOrder) {
    // c = 200 gives a 56-step cycle, so the 20 frames are 20 different pictures.
    constexpr std::int32_t c = 200;
    Fixture fixture;
    fixture.Put(0, BlockLogo(c));
    SplashForm splash(fixture.Source(), fixture.frames);
    // At 300 ms a frame, the 10 ms pause between looks gives every frame many chances to be
    // captured, so a gap in seen means a frame that was not shown.
    Configure(zentrova::ptStarting, 300);

    std::vector<int> seen;
    int unrecognised = 0;
    {
        Watcher watcher(
            [&](HWND window) {
                WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5s, 1ms);
                // No frame has this number, so the first recognised frame is recorded even when it
                // is frame 0.
                int previous = -2;
                while (IsWindow(window) && splash.Playing()) {
                    // Two captures that agree: the frame has reached the screen whole.
                    const int first = RecognizeBlockFrame(window, c);
                    const int second = RecognizeBlockFrame(window, c);
                    if (first != second) continue;
                    // Only a pair of captures that agree on no frame counts here. Recognised
                    // frames are recorded on change alone, so looks of 0, 0, 1, 1, 2 become 0, 1,
                    // 2, and a skipped or returning frame would spoil the list.
                    if (first < 0) ++unrecognised;
                    else if (first != previous) seen.push_back(previous = first);
                    std::this_thread::sleep_for(10ms);
                }
            },
            splash);
        splash.Load();
    }
    EXPECT_EQ(gLastFrame, 19);
    std::vector<int> expected;
    for (int k = 0; k < 20; ++k) expected.push_back(k);
    EXPECT_EQ(seen, expected);
    EXPECT_LE(unrecognised, 2) << "pixels on screen matched no frame of the rotation";
}

TEST(SplashWindow, AfterAResizeTheNextTickDrawsTheWholeFrame) {
    // The top half holds still, the bottom half rotates: a tick that drew
    // only the changing rows would leave the still half where the window
    // grew as it was before, the background.
    constexpr std::int32_t c = 200;
    std::vector<std::uint8_t> logo = SolidLogo(10, c);
    std::fill(logo.begin() + zentrova::kPixelOffset, logo.begin() + zentrova::kPixelOffset + 64000, std::uint8_t{220});
    Fixture fixture;
    fixture.Put(0, logo);
    SplashForm splash(fixture.Source(), fixture.frames);
    Configure(zentrova::ptStarting, 250);

    std::uint32_t still = 0, rotating = 0;
    bool rotatingKnown = false;
    {
        Watcher watcher(
            [&](HWND window) {
                WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5s, 1ms);
                // The step that the rotating half shows at this height of the
                // window's right side, or -1.
                const auto stepAt = [&](int quarter) {
                    const RECT client = ClientRectOnScreen(window);
                    const int x = client.left + (client.right - client.left) * 9 / 10;
                    const std::uint32_t colour = ScreenPixel(x, client.top + (client.bottom - client.top) * quarter / 4);
                    for (int step = 0; step < 20; ++step)
                        if (colour == ExpectedColour(220, c, step)) return step;
                    return -1;
                };
                // Past the first tick, so that the ticks draw only the changing rows.
                WaitUntil([&] { return stepAt(3) >= 1; }, 10s);
                SetWindowPos(window, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                             SWP_NOZORDER | SWP_NOACTIVATE);
                // Where the window grew, the rotating half shows once a tick
                // has drawn at the new size.
                rotatingKnown = WaitUntil([&] { return stepAt(3) >= 0; }, 10s);
                const RECT client = ClientRectOnScreen(window);
                const int x = client.left + (client.right - client.left) * 9 / 10;
                const int height = client.bottom - client.top;
                still = ScreenPixel(x, client.top + height / 4);
                rotating = ScreenPixel(x, client.top + height * 3 / 4);
                PostClick(window);
            },
            splash);
        splash.Load();
    }
    EXPECT_EQ(still, ExpectedColour(10, c, 0)) << std::hex << still;
    EXPECT_TRUE(rotatingKnown) << std::hex << rotating;
}

TEST(SplashWindow, ClickEndsOnlyTheLogoThatPlays) {
    Fixture fixture;
    // With c = 1 index 10 rotates too, so the first two frames differ in colour and can be told
    // apart in the samples.
    fixture.Put(0, SolidLogo(10, 1));  // 20 frames at 1500 ms: 31.5 s unless clicked
    fixture.Put(1, SolidLogo(20));
    fixture.Put(2, SolidLogo(30));
    SplashForm splash(fixture.Source(), fixture.frames);
    Configure(zentrova::ptStarting | zentrova::ptWaiting | zentrova::ptShutdown, 1500, 300, 300);

    std::vector<std::uint32_t> colours;
    const auto start = Clock::now();
    {
        Watcher watcher(
            [&](HWND window) {
                WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5s, 1ms);
                PostClick(window);
                // Playing may turn false before the last logo has been sampled. The window stays
                // up after playback, so the loop goes on until three colours are in.
                while (IsWindow(window) && (splash.Playing() || colours.size() < 3)) {
                    const RECT client = ClientRectOnScreen(window);
                    const std::uint32_t colour = ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2);
                    // The window may come up a moment before its first frame reaches the screen.
                    const bool known = colour == ExpectedColour(10, 1, 0) || colour == ExpectedColour(10, 1, 1) ||
                                       colour == TestColour(20) || colour == TestColour(30);
                    if (known && (colours.empty() || colours.back() != colour)) colours.push_back(colour);
                    // Longer than the 31.5 s of an unclicked starting logo, so a click without
                    // effect ends in failed checks rather than an endless loop.
                    if (Clock::now() - start > 35s) break;
                    std::this_thread::sleep_for(5ms);
                }
            },
            splash);
        splash.Load();
    }
    const auto elapsed = Clock::now() - start;
    // The starting logo's first frame (the click may let a second one in),
    // then the other two logos in order.
    const std::vector<std::uint32_t> expected = {TestColour(20), TestColour(30)};
    // Must stop the test when it fails: the lines below read the first element and step back two
    // from the end.
    ASSERT_GE(colours.size(), 3u);
    EXPECT_EQ(colours[0], ExpectedColour(10, 1, 0));
    EXPECT_LE(colours.size(), 4u);
    EXPECT_EQ(std::vector<std::uint32_t>(colours.end() - 2, colours.end()), expected);
    EXPECT_LT(elapsed, 15s) << "the click must end the starting logo at once";
}

TEST(SplashWindow, NoWindowWhenNothingPlays) {
    struct Case {
        const char* what;
        std::int16_t playType;
        bool validFiles;
    };
    const Case cases[] = {
        {"no logo selected", zentrova::ptFullScreen | zentrova::ptAllFrames, true},
        {"every logo missing", zentrova::ptStarting | zentrova::ptWaiting | zentrova::ptShutdown, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Fixture fixture;
        if (test.validFiles) {
            for (int kind = 0; kind < 3; ++kind) fixture.Put(kind, SolidLogo(3));
        } else {
            fixture.Put(1, std::vector<std::uint8_t>(100, 0));  // too short to be a logo
        }
        SplashForm splash(fixture.Source(), fixture.frames);
        // Far apart: whatever waited for a tick would take half a minute.
        Configure(test.playType, 30000, 30000, 30000);
        std::atomic<bool> loaded{false}, lookedAfter{false}, everVisible{false};
        const auto start = Clock::now();
        {
            Watcher watcher(
                [&](HWND window) {
                    while (!lookedAfter) {
                        const bool after = loaded;
                        if (IsWindowVisible(window)) everVisible = true;
                        lookedAfter = after;
                        std::this_thread::sleep_for(2ms);
                    }
                },
                splash);
            splash.Load();
            loaded = true;
            // The watcher's last look comes after the loading; a window that
            // is gone or was never made ends its watch as well.
            WaitUntil([&] { return lookedAfter || !splash.Handle(); }, 10s);
            lookedAfter = true;
        }
        EXPECT_FALSE(everVisible);
        EXPECT_FALSE(splash.Handle() && IsWindowVisible(splash.Handle()));
        EXPECT_LT(Clock::now() - start, 30s);
        EXPECT_FALSE(splash.Playing());
    }
}

TEST(SplashWindow, TimesOfZeroOrBelowStillEnd) {
    for (std::int16_t time : {std::int16_t(0), std::int16_t(-5), std::int16_t(-32768)}) {
        SCOPED_TRACE(time);
        Fixture fixture;
        fixture.Put(0, SolidLogo(4, 100));
        fixture.Put(2, SolidLogo(5));
        SplashForm splash(fixture.Source(), fixture.frames);
        // The waiting logo is not selected, so its time of 0 plays no part; the value under test
        // times the starting and the shutdown logo.
        Configure(zentrova::ptStarting | zentrova::ptShutdown, time, 0, time);
        const auto start = Clock::now();
        splash.Load();
        // Well under the 32.8 s that a time read without its sign would take.
        EXPECT_LT(Clock::now() - start, 15s);
        EXPECT_TRUE(splash.Visible());
        EXPECT_FALSE(splash.Playing());
    }
}

TEST(SplashWindow, ClosedFromOutsideEndsThePlayback) {
    Fixture fixture;
    fixture.Put(0, SolidLogo(10, 1));
    fixture.Put(2, SolidLogo(30));
    SplashForm splash(fixture.Source(), fixture.frames);
    // Once closed, the playback must end before another tick of the starting
    // logo could come; the shutdown logo would take a minute.
    constexpr auto kInterval = 5000ms;
    Configure(zentrova::ptStarting | zentrova::ptShutdown, 5000, 30000, 30000);
    std::atomic<Clock::rep> closedAt{0};
    std::atomic<bool> shownWhenClosed{false};
    gWatchedWindow = nullptr;
    gTopmostWhenDestroyed.reset();
    // Hooks the current thread only, since Load runs the window on it. The hook goes in before
    // playing starts, so the window's destruction cannot be missed.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordTopmostWhenDestroyed, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    {
        Watcher watcher(
            [&](HWND window) {
                shownWhenClosed = WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, kInterval + 30s, 1ms);
                // Stored before the close is posted; otherwise the window could go while the hook
                // still compares against null.
                gWatchedWindow = window;
                closedAt = Clock::now().time_since_epoch().count();
                PostMessageW(window, WM_CLOSE, 0, 0);
            },
            splash);
        splash.Load();
    }
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(shownWhenClosed) << "closed while the starting logo plays";
    EXPECT_LT(Clock::now() - Clock::time_point(Clock::duration(closedAt.load())), kInterval);
    EXPECT_FALSE(splash.Loaded());
    EXPECT_FALSE(splash.Playing());
    const HWND window = gWatchedWindow;
    ASSERT_NE(window, nullptr);
    // If the window still exists its style is read directly, otherwise the hook's record counts.
    // With neither, value_or(true) makes the check below fail instead of passing unnoticed.
    const bool topmostAtTheEnd = IsWindow(window) ? (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0
                                                  : gTopmostWhenDestroyed.value_or(true);
    EXPECT_FALSE(topmostAtTheEnd) << "a window closed from outside leaves the topmost band";
    EXPECT_FALSE(fs::exists(fixture.framePath));
}

// The frames of a logo built on their own, without playing.
class LoadLogoTest : public ::testing::Test {
protected:
    // The frames of the logo in slot i, built into the program's records.
    std::optional<std::int16_t> Load(int i, std::int16_t playType = zentrova::ptAllFrames) {
        return fixture.frames.LoadLogo(fixture.PathOf(i), zentrova::LogoModuleRecords(), playType);
    }
    Fixture fixture;
};

TEST_F(LoadLogoTest, FramesCarryTheRotatedPaletteAtEightBits) {
    constexpr std::int32_t c = 250;
    fixture.Put(0, BlockLogo(c));
    ASSERT_EQ(Load(0), 19);
    for (int k : {0, 1, 5, 6, 19}) {
        SCOPED_TRACE(k);
        const auto& frame = fixture.frames.Frame(static_cast<std::size_t>(k));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame.Width(), 320);
        EXPECT_EQ(frame.Height(), 400);
        EXPECT_EQ(frame.BitsPerPixel(), 8);
        const auto table = frame.Palette();
        ASSERT_EQ(table.size(), 256u);
        for (int i : {0, 249, 250, 251, 255}) {
            const std::uint32_t shown = Rgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
            EXPECT_EQ(shown, ExpectedColour(i, c, k)) << "entry " << i;
        }
    }
    EXPECT_FALSE(fs::exists(fixture.framePath));
}

TEST_F(LoadLogoTest, RefusalsAndSmallerLogosLeaveEarlierFrames) {
    // What a frame shows: its first pixel's index and the colour of entry 1.
    auto shows = [this](std::size_t slot) {
        const auto& frame = fixture.frames.Frame(slot);
        const auto entry = frame.Palette()[1];
        return std::make_pair(static_cast<const std::uint8_t*>(frame.Bits())[0],
                              Rgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
    };
    fixture.Put(0, SolidLogo(1, 1));
    ASSERT_EQ(Load(0), 254);
    EXPECT_FALSE(fixture.frames.Frame(255));
    const auto lastOfFirst = std::make_pair(std::uint8_t{1}, ExpectedColour(1, 1, 254));
    EXPECT_EQ(shows(254), lastOfFirst);

    TestLogoHeader topDown;
    topDown.height = -400;
    fixture.Put(1, MakeTestLogo(topDown));
    EXPECT_EQ(Load(1), std::nullopt);
    EXPECT_EQ(Load(2), std::nullopt);  // no file at all
    EXPECT_EQ(shows(0), std::make_pair(std::uint8_t{1}, ExpectedColour(1, 1, 0)));

    fixture.Put(2, SolidLogo(9));
    ASSERT_EQ(Load(2), 0);
    EXPECT_EQ(shows(0), std::make_pair(std::uint8_t{9}, TestColour(1)));
    EXPECT_EQ(shows(254), lastOfFirst);
    EXPECT_FALSE(fs::exists(fixture.framePath));
}

TEST_F(LoadLogoTest, AnUnwritableFrameFileRaisesTheFileError) {
    fixture.Put(0, SolidLogo(1, 100));
    // Folders where the frame file should go, in the program's folder and in
    // the temporary folder after it: it cannot be opened for writing.
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    const fs::path inTemp = fs::path(temp) / fixture.framePath.filename();
    fs::create_directory(fixture.framePath);
    fs::create_directory(inTemp);
    try {
        Load(0);
        ADD_FAILURE() << "no error raised";
    } catch (const base::Error& error) {
        EXPECT_EQ(error.Number(), 75);
    }
    fs::remove(fixture.framePath);
    fs::remove(inTemp);
}

// A logo whose top half holds a still index and whose bottom half rotates.
std::vector<std::uint8_t> HalfStillLogo(std::uint8_t still, std::uint8_t rotating, std::int32_t c) {
    std::vector<std::uint8_t> logo = SolidLogo(still, c);
    // The pixels are stored bottom row first: the first half is the bottom.
    std::fill(logo.begin() + zentrova::kPixelOffset, logo.begin() + zentrova::kPixelOffset + 64000, rotating);
    return logo;
}

// The colour on the screen at a point of the client area, given in parts of
// its width and height.
std::uint32_t ClientPixel(HWND window, double across, double down) {
    const RECT client = ClientRectOnScreen(window);
    return ScreenPixel(client.left + static_cast<int>((client.right - client.left) * across),
                       client.top + static_cast<int>((client.bottom - client.top) * down));
}

TEST(SplashWindow, AResizeOfEitherSideAloneBringsBackTheWholeFrame) {
    // Only the bottom half's rows change: a tick that drew only those would
    // leave the still top half of the part that the window grew by as it
    // was, the background.
    constexpr std::int32_t c = 200;
    const struct {
        const char* what;
        bool wider, taller;
        double across, down;  // where the window grew, in its new client area
    } cases[] = {
        {"only wider", true, false, 0.9, 0.25},
        {"only taller", false, true, 0.1, 0.45},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Fixture fixture;
        fixture.Put(0, HalfStillLogo(10, 220, c));
        SplashForm splash(fixture.Source(), fixture.frames);
        Configure(zentrova::ptStarting | zentrova::ptAllFrames, 100);  // 56 frames: 5.7 s unless clicked
        const std::uint32_t still = ExpectedColour(10, c, 0);
        bool shownBefore = false, shownAfter = false;
        std::uint32_t seen = 0;
        {
            Watcher watcher(
                [&](HWND window) {
                    shownBefore = WaitUntil([&] { return IsWindowVisible(window) && ClientPixel(window, 0.5, 0.25) == still; }, 5s, 5ms);
                    RECT outer;
                    GetWindowRect(window, &outer);
                    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
                    SetWindowPos(window, nullptr, 0, 0, test.wider ? width * 3 / 2 : width, test.taller ? height * 2 : height,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    shownAfter = WaitUntil([&] { return (seen = ClientPixel(window, test.across, test.down)) == still; }, 3s, 10ms);
                    PostClick(window);
                },
                splash);
            splash.Load();
        }
        EXPECT_TRUE(shownBefore);
        EXPECT_TRUE(shownAfter) << "where the window grew, the still half shows " << std::hex << seen;
    }
}

TEST(SplashWindow, EachLogoAfterTheFirstComesUpWhole) {
    // The logos' changing rows differ: the starting logo's are all of them,
    // the waiting logo's only its bottom half, the shutdown logo (a still whose
    // first rotated entry lies past the palette) has none. A
    // first frame drawn only in its changing rows would leave the waiting
    // logo's top half and all of the shutdown logo showing the logo before.
    constexpr std::int32_t c = 200;
    Fixture fixture;
    fixture.Put(0, SolidLogo(220, c));
    fixture.Put(1, HalfStillLogo(30, 240, c));
    fixture.Put(2, SolidLogo(40, 300));
    SplashForm splash(fixture.Source(), fixture.frames);
    Configure(zentrova::ptStarting | zentrova::ptWaiting | zentrova::ptShutdown, 100, 150, 1500);
    bool waitingWhole = false, shutdownShown = false;
    {
        Watcher watcher(
            [&](HWND window) {
                // The waiting logo's 20 frames stay 3 s; the shutdown logo 1.5 s.
                waitingWhole = WaitUntil([&] { return ClientPixel(window, 0.5, 0.25) == ExpectedColour(30, c, 0); }, 10s, 5ms);
                shutdownShown = WaitUntil([&] { return ClientPixel(window, 0.5, 0.5) == TestColour(40); }, 10s, 5ms);
            },
            splash);
        splash.Load();
    }
    EXPECT_TRUE(waitingWhole) << "the waiting logo's still half never showed";
    EXPECT_TRUE(shutdownShown) << "the still shutdown logo never showed";
}

} // namespace
