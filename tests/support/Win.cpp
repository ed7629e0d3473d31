/*
 * Starts and watches other processes, reads and clicks their windows from outside, and puts back
 * the files and environment variables a test has changed. Waits for windows and pictures run
 * through WaitUntil, and top-level windows are found by ListTopWindows, whose callback filters
 * them with the state passed in its LPARAM. Window text is fetched by messages with a time limit,
 * while clicks are posted, so the caller does not wait for them to be handled. Every picture comes
 * from DrawnPixels: CaptureScreen copies the screen into its bitmap, DrawnIcon draws an icon
 * there, and MessageBoxIcon names an icon by comparing the two.
 */
#include "tests/support/Win.h"

#include "forms/Events.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

namespace testing_support {

TempDir::TempDir() {
    static int counter = 0;
    const fs::path base = fs::temp_directory_path();
    // create_directories returns false for a folder that is already there, so the loop goes on to
    // the next number until it has made one itself. The process id keeps test programs running
    // side by side apart. Any other failure throws, which ends the loop.
    for (;;) {
        mPath = base / (L"zentrova-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
        if (fs::create_directories(mPath)) break;
    }
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a file that cannot be deleted, and a
    // destructor must not throw.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

ScopedFile::ScopedFile(fs::path path, const std::vector<std::uint8_t>& bytes) : mPath(std::move(path)) {
    std::error_code ignored;
    // The old contents are held in memory until the destructor. An unset mBefore means that there
    // was no regular file, which differs from a set but empty one: that was a file of 0 bytes and
    // is written back as such.
    if (fs::is_regular_file(mPath)) mBefore = ReadFile(mPath);
    // An empty folder of that name, as a test that was killed may leave it.
    else fs::remove(mPath, ignored);
    fs::create_directories(mPath.parent_path());
    WriteFile(mPath, bytes);
}

ScopedFile::~ScopedFile() {
    std::error_code ignored;
    if (mBefore) WriteFile(mPath, *mBefore);
    else fs::remove(mPath, ignored);
}

ScopedAbsence::ScopedAbsence(fs::path path) : mPath(std::move(path)) {
    std::error_code ignored;
    if (fs::is_regular_file(mPath)) mBefore = ReadFile(mPath);
    fs::remove(mPath, ignored);
}

ScopedAbsence::~ScopedAbsence() {
    if (mBefore) WriteFile(mPath, *mBefore);
}

ScopedEnvironment::ScopedEnvironment(std::wstring name, const std::wstring& value) : mName(std::move(name)) {
    std::vector<wchar_t> before(32768);
    // On success the length leaves out the terminating null; for a buffer that is too small it is
    // the size needed, hence the check against before.size(). A result of 0 leaves mBefore unset.
    const DWORD length = GetEnvironmentVariableW(mName.c_str(), before.data(), static_cast<DWORD>(before.size()));
    if (length > 0 && length < before.size()) mBefore = std::wstring(before.data(), length);
    SetEnvironmentVariableW(mName.c_str(), value.c_str());
}

// A null value deletes the variable instead of setting it.
ScopedEnvironment::~ScopedEnvironment() { SetEnvironmentVariableW(mName.c_str(), mBefore ? mBefore->c_str() : nullptr); }

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    // The stream buffer iterators take each byte as it is, white space included. A file that
    // cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    // The resource's memory belongs to the module and is not freed here. The bytes are copied, so
    // the result outlives the module.
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    return std::vector<std::uint8_t>(data, data + SizeofResource(module, found));
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::wstring& prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception. Subfolders are matched by name like files.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().wstring().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

fs::path TestExeFolder() {
    wchar_t buffer[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    return fs::path(buffer).parent_path();
}

fs::path WindowsFolder() {
    wchar_t buffer[MAX_PATH];
    GetWindowsDirectoryW(buffer, MAX_PATH);
    return fs::path(buffer);
}

fs::path ZentrovaExe() { return TestExeFolder().parent_path() / L"Zentrova.exe"; }

// mDir is declared before mExe, so the folder exists by the time the path in it is built. Keep
// that order of the members.
IsolatedProgram::IsolatedProgram(const fs::path& original) : mExe(mDir / original.filename().wstring()) {
    fs::copy_file(original, mExe);
}

// A program that has just ended may hold its folder for a moment longer.
IsolatedProgram::~IsolatedProgram() {
    // Each try deletes what it can, and the next takes up the rest. After 5 seconds this gives up,
    // and the destructor of mDir then tries one last time.
    WaitUntil(
        [&] {
            std::error_code ignored;
            fs::remove_all(mDir.Path(), ignored);
            return !fs::exists(mDir.Path());
        },
        std::chrono::seconds(5), std::chrono::milliseconds(50));
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        // The condition comes before the clock, so it is looked at once even with a timeout of 0,
        // and once more after the last sleep. The sleep is not cut short: a timeout of 10 ms with
        // a step of 50 ms looks at 0 and at about 50 ms.
        if (condition()) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(step);
    }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            forms::DoEvents();
            return condition();
        },
        timeout);
}

bool Answers(HWND window, std::chrono::milliseconds timeout) {
    DWORD_PTR ignored = 0;
    // The return value tells whether the window answered; the message's own result is of no use,
    // as WM_NULL normally gives 0.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(timeout.count()), &ignored) != 0;
}

Process::Process(const fs::path& exe, const std::wstring& arguments, const fs::path& workingFolder) {
    // The quotes keep a path with spaces in one piece. The string is not const because
    // CreateProcessW may write into the command line it is given.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const std::wstring folder = workingFolder.empty() ? exe.parent_path().wstring() : workingFolder.wstring();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &mInfo)) {
        // A failed start leaves null handles, which the other methods check: Running gives false,
        // Wait gives nothing and Kill does nothing.
        mInfo = {};
    }
}

Process::~Process() {
    if (mInfo.hProcess) {
        // A program still running is ended here, so a test that fails halfway leaves none behind.
        if (Running()) Kill();
        CloseHandle(mInfo.hProcess);
        CloseHandle(mInfo.hThread);
    }
}

bool Process::Running() const { return mInfo.hProcess && WaitForSingleObject(mInfo.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Process::Wait(std::chrono::milliseconds timeout) {
    if (!mInfo.hProcess) return std::nullopt;
    // The exit code is read after the process has ended, since before that GetExitCodeProcess
    // reports STILL_ACTIVE.
    if (WaitForSingleObject(mInfo.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(mInfo.hProcess, &code);
    return code;
}

void Process::Kill() {
    if (mInfo.hProcess) {
        // TerminateProcess returns before the process is gone, hence the wait after it. A later
        // call of Wait then gives 99.
        TerminateProcess(mInfo.hProcess, 99);
        WaitForSingleObject(mInfo.hProcess, 5000);
    }
}

HWND WaitForShownForm(const Process& process, std::chrono::milliseconds timeout) {
    HWND window = nullptr;
    WaitUntil(
        [&] {
            const auto shown = TopWindows(process.Id(), L"ZentrovaForm", true);
            if (!shown.empty()) window = shown.front();
            return window != nullptr;
        },
        timeout);
    return window;
}

HWND WaitForShownWindow(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout) {
    HWND window = nullptr;
    WaitUntil(
        [&] {
            // The caption must match in full, and if several windows bear it, the last one listed
            // is taken. TextOf has time limits of its own, so a window that is slow to answer can
            // stretch a look beyond the timeout.
            for (HWND shown : TopWindows(processId, L"", true))
                if (TextOf(shown) == caption) window = shown;
            return window != nullptr;
        },
        timeout);
    return window;
}

namespace {

struct ChildSearch {
    const std::wstring* text;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildWithText(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<ChildSearch*>(parameter);
    if (TextOf(child) != *search->text) return TRUE;
    search->found = child;
    // FALSE ends the enumeration, which makes this the first match.
    return FALSE;
}

} // namespace

HWND ChildWithText(HWND parent, const std::wstring& text) {
    ChildSearch search{&text};
    EnumChildWindows(parent, &FindChildWithText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

namespace {

struct EnumState {
    DWORD processId;
    std::wstring className;
    bool visibleOnly;
    std::vector<ListedWindow> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
    auto* state = reinterpret_cast<EnumState*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != state->processId) return TRUE;
    wchar_t buffer[256] = {};
    // No class: the window has gone since the listing began.
    if (GetClassNameW(window, buffer, 256) == 0) return TRUE;
    const std::wstring name = buffer;
    // Helpers are dropped before the class is compared, so asking for the class "IME" finds
    // nothing.
    if (name == L"IME" || name == L"MSCTFIME UI" || name.rfind(L"__wine", 0) == 0) return TRUE;
    if (!state->className.empty() && name != state->className) return TRUE;
    if (state->visibleOnly && !IsWindowVisible(window)) return TRUE;
    state->found.push_back({window, name});
    return TRUE;
}

std::vector<ListedWindow> ListTopWindows(DWORD processId, const std::wstring& className, bool visibleOnly) {
    EnumState state{processId, className, visibleOnly, {}};
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

} // namespace

std::vector<HWND> TopWindows(DWORD processId, const std::wstring& className, bool visibleOnly) {
    std::vector<HWND> handles;
    for (const ListedWindow& window : ListTopWindows(processId, className, visibleOnly)) handles.push_back(window.handle);
    return handles;
}

std::vector<ListedWindow> ShownTopWindows(DWORD processId) { return ListTopWindows(processId, L"", true); }

// Sends the messages itself because GetWindowTextW does not fetch the text of a control in another
// process. The buffer has room for the terminating null, which the count copied leaves out: "OK"
// has length 2, takes a buffer of 3 and is cut back to 2. A window that does not answer gives "".
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    text.resize(copied);
    return text;
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientRectOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    // A RECT is laid out as two POINTs, so both corners are moved from client to screen
    // coordinates in one call.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HWND FindMessageBox(DWORD processId) {
    // "#32770" is the system's class for dialogs, so another visible dialog of the process matches
    // as well.
    const auto boxes = TopWindows(processId, L"#32770", true);
    return boxes.empty() ? nullptr : boxes.front();
}

std::wstring MessageBoxText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

void ClickMessageBoxOk(HWND box) {
    HWND ok = GetDlgItem(box, IDOK);
    // A box with a lone OK button may give that button the id IDCANCEL, so this id is tried
    // second.
    if (!ok) ok = GetDlgItem(box, IDCANCEL);
    PostMessageW(ok, BM_CLICK, 0, 0);
}

std::wstring AnswerMessageBox(DWORD processId, int button, std::chrono::milliseconds timeout) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = FindMessageBox(processId)) != nullptr; }, timeout)) return {};
    // The text has to be read before the click, which destroys the box. Waiting for the box to go
    // keeps a following call from finding the same one again. Each of the two waits has the full
    // timeout, and the text is returned even if the second runs out.
    const std::wstring text = MessageBoxText(box);
    PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, timeout);
    return text;
}

std::vector<std::uint32_t> DrawnPixels(int width, int height, const std::function<void(HDC)>& draw) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, and 32-bit rows need no padding, so the pixel at
    // x, y is at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    draw(memory);
    // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
    // directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // The top byte is not part of the colour and may hold anything after drawing, so it is cleared
    // to let pixels be compared as whole numbers. The copy must come before DeleteObject, which
    // frees the bits.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0x00FFFFFF;
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The right and bottom edges are exclusive: {10, 20, 13, 22} gives 3 by 2, so 6 pixels.
std::vector<std::uint32_t> CaptureScreen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    return DrawnPixels(width, height, [&](HDC memory) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

std::uint32_t ScreenPixel(int x, int y) { return CaptureScreen(RECT{x, y, x + 1, y + 1}).front(); }

std::vector<std::uint32_t> DrawnIcon(HICON icon, int width, int height, COLORREF background) {
    return DrawnPixels(width, height, [&](HDC dc) {
        // The background is a COLORREF, with red in the lowest byte, unlike the pixels returned:
        // RGB(255, 0, 0) is 0x000000FF and comes out as 0x00FF0000.
        HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    });
}

namespace {

BOOL CALLBACK FindIconStatic(HWND child, LPARAM parameter) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Static") != 0 || !IsWindowVisible(child)) return TRUE;
    // The kind of static control is a value in the low style bits, so it is masked out and
    // compared whole. Without a match the caller's handle stays null.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HWND*>(parameter) = child;
    return FALSE;
}

// Which of the system's standard icons the picture on the screen shows:
// each is drawn here over black and over white, and the pixels that come out
// alike in both (the icon's opaque ones) must be what the screen shows.
BoxIcon IconShownIn(HWND picture) {
    const RECT area = ClientRectOnScreen(picture);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return BoxIcon::Unknown;
    const std::vector<std::uint32_t> shown = CaptureScreen(area);
    const struct {
        BoxIcon icon;
        LPCWSTR id;
    } candidates[] = {{BoxIcon::Information, IDI_INFORMATION}, {BoxIcon::Exclamation, IDI_WARNING},
                      {BoxIcon::Error, IDI_ERROR}, {BoxIcon::Question, IDI_QUESTION}};
    for (const auto& candidate : candidates) {
        // Icons loaded from the system are shared and must not be destroyed.
        HICON icon = LoadIconW(nullptr, candidate.id);
        const std::vector<std::uint32_t> overBlack = DrawnIcon(icon, width, height, RGB(0, 0, 0));
        const std::vector<std::uint32_t> overWhite = DrawnIcon(icon, width, height, RGB(255, 255, 255));
        std::size_t opaque = 0, different = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (overBlack[i] != overWhite[i]) continue;
            ++opaque;
            if (shown[i] != overBlack[i]) ++different;
        }
        // At least an eighth of the pixels must be opaque, or an icon that drew nothing would
        // match with 0 differing out of 0. Of the opaque ones, 1 % may differ: at 32 by 32, 128
        // must be opaque, and with 700 opaque, 7 may differ but not 8.
        if (opaque >= shown.size() / 8 && different * 100 <= opaque) return candidate.icon;
    }
    return BoxIcon::Unknown;
}

} // namespace

BoxIcon MessageBoxIcon(HWND box, std::chrono::milliseconds timeout) {
    BoxIcon seen = BoxIcon::None;
    WaitUntil(
        [&] {
            HWND picture = nullptr;
            EnumChildWindows(box, &FindIconStatic, reinterpret_cast<LPARAM>(&picture));
            seen = picture ? IconShownIn(picture) : BoxIcon::None;
            // None and Unknown may just mean that the box is not painted yet, so both are looked
            // at again. A box without an icon therefore takes the whole timeout before None is
            // returned.
            return seen != BoxIcon::None && seen != BoxIcon::Unknown;
        },
        timeout, std::chrono::milliseconds(50));
    return seen;
}

void PrintTo(BoxIcon icon, std::ostream* out) {
    // Indexed by the enum's value, so the names must stay in the order of BoxIcon. GoogleTest
    // finds PrintTo by its name when it prints a value in a failure message.
    static const char* const kNames[] = {"no icon", "information", "exclamation", "error", "question", "unknown icon"};
    *out << kNames[static_cast<int>(icon)];
}

void PostClick(HWND window, int x, int y) {
    // x goes in the low word and y in the high word: 5, 5 becomes 0x00050005.
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

} // namespace testing_support
