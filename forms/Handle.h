// Owners for the handles of drawing and of windows: each is closed by
// exactly one owner, whatever path a function leaves by.
#pragma once

#include "base/Handle.h"

#include <windows.h>

namespace forms {

template <class T>
struct GdiTraits {
    static T Invalid() noexcept { return nullptr; }
    static bool IsValid(T v) noexcept { return v != nullptr; }
    static void Close(T v) noexcept { DeleteObject(v); }
};
struct DcTraits {
    static HDC Invalid() noexcept { return nullptr; }
    static bool IsValid(HDC v) noexcept { return v != nullptr; }
    static void Close(HDC v) noexcept { DeleteDC(v); }
};
struct IconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static bool IsValid(HICON v) noexcept { return v != nullptr; }
    static void Close(HICON v) noexcept { DestroyIcon(v); }
};

using UniqueBitmap = base::UniqueHandle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueFont = base::UniqueHandle<HFONT, GdiTraits<HFONT>>;
using UniqueBrush = base::UniqueHandle<HBRUSH, GdiTraits<HBRUSH>>;
using UniqueRegion = base::UniqueHandle<HRGN, GdiTraits<HRGN>>;
using UniqueDC = base::UniqueHandle<HDC, DcTraits>;
using UniqueIcon = base::UniqueHandle<HICON, IconTraits>;

// Selects an object into a device context for one scope.
class SelectedObject {
public:
    // SelectObject returns the object that was selected before, which the destructor puts back.
    // The device context must outlive this object.
    SelectedObject(HDC dc, HGDIOBJ object) noexcept : mDc(dc), mOld(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(mDc, mOld); }

private:
    HDC mDc;
    HGDIOBJ mOld;
};

// A window's device context from GetDC, released at the end of the scope.
class WindowDC {
public:
    // A null window gives the context of the whole screen.
    explicit WindowDC(HWND window) noexcept : mWindow(window), mDc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    // ReleaseDC needs the same window that GetDC was given, hence mWindow is kept.
    ~WindowDC() { if (mDc) ReleaseDC(mWindow, mDc); }
    HDC Get() const noexcept { return mDc; }

private:
    HWND mWindow;
    HDC mDc;
};

} // namespace forms
