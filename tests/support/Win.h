// What the Windows tests share: scratch files, starting and watching
// processes, reading windows and pixels from outside.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const fs::path& Path() const { return mPath; }
    fs::path operator/(const std::wstring& name) const { return mPath / name; }

private:
    fs::path mPath;
};

// Puts a file in place for one test and restores what was there before.
class ScopedFile {
public:
    ScopedFile(fs::path path, const std::vector<std::uint8_t>& bytes);
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    ~ScopedFile();

private:
    fs::path mPath;
    std::optional<std::vector<std::uint8_t>> mBefore;
};

// Moves a file away for one test, so that there is none of that name, and
// puts it back at the end.
class ScopedAbsence {
public:
    explicit ScopedAbsence(fs::path path);
    ScopedAbsence(const ScopedAbsence&) = delete;
    ScopedAbsence& operator=(const ScopedAbsence&) = delete;
    ~ScopedAbsence();

private:
    fs::path mPath;
    std::optional<std::vector<std::uint8_t>> mBefore;
};

// Sets an environment variable of this process, which the programs that it
// starts inherit, and restores it at the end of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::wstring name, const std::wstring& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

private:
    std::wstring mName;
    std::optional<std::wstring> mBefore;
};

// TMP and TEMP of the programs started in the scope, which the system's
// temporary folder comes from. The environment is read when a process is
// made, so it need only hold while it is started.
class TemporaryFolderForChildren {
public:
    explicit TemporaryFolderForChildren(const fs::path& folder)
        : mTmp(L"TMP", folder.wstring()), mTemp(L"TEMP", folder.wstring()) {}

private:
    ScopedEnvironment mTmp;
    ScopedEnvironment mTemp;
};

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const fs::path& path);
// One resource of a module loaded as data; empty when it has none of that name.
std::vector<std::uint8_t> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type);
// Files in a folder whose names start with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::wstring& prefix);

// The folder of the running test executable, and the Windows folder.
fs::path TestExeFolder();
fs::path WindowsFolder();
fs::path ZentrovaExe();

// The program copied into a fresh folder of its own, so that what it makes
// beside itself (its frame files) is this test's alone.
class IsolatedProgram {
public:
    explicit IsolatedProgram(const fs::path& original = ZentrovaExe());
    IsolatedProgram(const IsolatedProgram&) = delete;
    IsolatedProgram& operator=(const IsolatedProgram&) = delete;
    ~IsolatedProgram();
    const fs::path& Exe() const { return mExe; }
    const fs::path& Folder() const { return mDir.Path(); }

private:
    TempDir mDir;
    fs::path mExe;
};

// Polls until the condition holds or the time runs out; true if it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step = std::chrono::milliseconds(5));
// The same, with this thread's messages handled before each look, as the
// program's own pump handles them: for windows of this process.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// The marker before a check that something did not happen: the window's
// thread has come back to wait for messages, and so has handled whatever it
// was handling and everything sent to it before (a WM_NULL sent to it comes
// back). Posted messages and input may still wait behind it. False when the
// thread does not answer in time.
bool Answers(HWND window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

class Process {
public:
    Process(const fs::path& exe, const std::wstring& arguments, const fs::path& workingFolder = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();
    DWORD Id() const { return mInfo.dwProcessId; }
    HANDLE Handle() const { return mInfo.hProcess; }
    bool Running() const;
    // The exit code, or nothing if it did not end in time.
    std::optional<DWORD> Wait(std::chrono::milliseconds timeout);
    void Kill();

private:
    PROCESS_INFORMATION mInfo{};
};

// Visible or hidden top-level windows of a process, by class ("" for any),
// leaving out the helper windows that Wine makes for every process.
std::vector<HWND> TopWindows(DWORD processId, const std::wstring& className = L"", bool visibleOnly = false);
// The visible ones with their classes, each read once while the window was
// listed: a window that ends meanwhile keeps the class it had.
struct ListedWindow {
    HWND handle;
    std::wstring className;
};
std::vector<ListedWindow> ShownTopWindows(DWORD processId);
// The first of the process's windows of the program's class to be shown, or
// null if none is shown in time.
HWND WaitForShownForm(const Process& process, std::chrono::milliseconds timeout);
// A shown top-level window of the process with that caption, or null if
// none is shown in time.
HWND WaitForShownWindow(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout);
// The first child window (at any depth) whose text is that, or null.
HWND ChildWithText(HWND parent, const std::wstring& text);
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);  // WM_GETTEXT, works across processes
RECT WindowRect(HWND window);
RECT ClientRectOnScreen(HWND window);

// A message box of the process, its text, and its OK button clicked.
HWND FindMessageBox(DWORD processId);
std::wstring MessageBoxText(HWND box);
void ClickMessageBoxOk(HWND box);
// The next message box of the process: waits for it, reads its text, clicks
// the button (IDOK, IDYES, IDNO ...) and waits until it has gone; "" when
// none came in time.
std::wstring AnswerMessageBox(DWORD processId, int button,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The standard icon that a message box shows, told from its pixels on the
// screen; waits up to the timeout for the box to be painted.
enum class BoxIcon { None, Information, Exclamation, Error, Question, Unknown };
BoxIcon MessageBoxIcon(HWND box, std::chrono::milliseconds timeout = std::chrono::seconds(5));
void PrintTo(BoxIcon icon, std::ostream* out);

// Pixels as shown on the screen, 0x00RRGGBB, row by row from the top.
std::vector<std::uint32_t> CaptureScreen(const RECT& area);
std::uint32_t ScreenPixel(int x, int y);
// What a drawing leaves in a 32-bit picture of the given size, 0x00RRGGBB,
// row by row from the top.
std::vector<std::uint32_t> DrawnPixels(int width, int height, const std::function<void(HDC)>& draw);
// An icon as the system draws it at the given size over a background,
// 0x00RRGGBB, row by row from the top.
std::vector<std::uint32_t> DrawnIcon(HICON icon, int width, int height, COLORREF background);
inline std::vector<std::uint32_t> DrawnIcon(HICON icon, int size, COLORREF background) {
    return DrawnIcon(icon, size, size, background);
}
inline std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
}

// A left click at a client position, as the mouse would send it.
void PostClick(HWND window, int x = 5, int y = 5);

} // namespace testing_support
