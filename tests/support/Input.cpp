/*
 * Feeds synthetic keyboard and mouse events to the system and exchanges text with the clipboard.
 * The input functions build a list of INPUT records in the order a user would cause them and hand
 * it to Send in one piece. The two clipboard functions open the clipboard through
 * OpenClipboardSoon, and each closes it again before it returns.
 */
#include "tests/support/Input.h"

#include <cstring>
#include <vector>

namespace testing_support {

namespace {

// For KEYEVENTF_UNICODE events virtualKey is 0 and the scan code field carries the UTF-16 unit
// instead.
INPUT Key(WORD virtualKey, WORD character, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = character;
    input.ki.dwFlags = flags;
    return input;
}

// One SendInput call for the whole list keeps other input from slipping in between its events.
void Send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

INPUT MouseMove(POINT at, DWORD flags) {
    // Absolute moves use 0 to 65535 across the primary screen. At a width of 1920, pixel 0 gives
    // 960 / 1919 = 0 and pixel 1919 gives exactly 65535; adding size / 2 rounds to the nearest
    // step.
    const auto absolute = [](int value, int size) {
        return static_cast<LONG>((value * 65535 + size / 2) / (size - 1));
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolute(at.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absolute(at.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return input;
}

// Opens the clipboard, waiting a little while another program holds it.
bool OpenClipboardSoon() {
    // 50 attempts 10 ms apart: gives up after about half a second.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(10);
    }
    return false;
}

} // namespace

void MouseTo(POINT at, MouseButton button) {
    const DWORD flags = button == MouseButton::Press     ? MOUSEEVENTF_LEFTDOWN
                        : button == MouseButton::Release ? MOUSEEVENTF_LEFTUP
                                                         : 0;
    // Moved there first, so that the button's event finds the pointer in place.
    std::vector<INPUT> inputs{MouseMove(at, 0)};
    if (flags) inputs.push_back(MouseMove(at, flags));
    Send(std::move(inputs));
}

void PressKey(WORD virtualKey, bool withControl) {
    std::vector<INPUT> inputs;
    if (withControl) inputs.push_back(Key(VK_CONTROL, 0, 0));
    inputs.push_back(Key(virtualKey, 0, 0));
    inputs.push_back(Key(virtualKey, 0, KEYEVENTF_KEYUP));
    if (withControl) inputs.push_back(Key(VK_CONTROL, 0, KEYEVENTF_KEYUP));
    Send(std::move(inputs));
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    // A character outside the basic plane is two wchar_t units and goes out as two pairs of
    // events.
    for (wchar_t character : text) {
        inputs.push_back(Key(0, character, KEYEVENTF_UNICODE));
        inputs.push_back(Key(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    Send(std::move(inputs));
}

bool SetClipboardText(const std::wstring& text) {
    if (!OpenClipboardSoon()) return false;
    EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT needs: "ab" takes 3 * 2 = 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // After a successful SetClipboardData the system owns the memory, so it is freed here only
        // on failure.
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

std::optional<std::wstring> ClipboardText() {
    if (!OpenClipboardSoon()) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copies up to the first null. The block belongs to the clipboard, so the copy must be
            // made before it is unlocked and closed.
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace testing_support
