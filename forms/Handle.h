// Owners for the handles the forms layer takes from Windows: each is closed
// by exactly one owner, whatever path a function leaves by.
#pragma once

#include <windows.h>

#include <utility>

namespace forms {

template <class T, class Traits>
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(T value) noexcept : mValue(value) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : mValue(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    T Get() const noexcept { return mValue; }
    explicit operator bool() const noexcept { return Traits::IsValid(mValue); }
    T Release() noexcept { return std::exchange(mValue, Traits::Invalid()); }
    void Reset(T value = Traits::Invalid()) noexcept {
        if (Traits::IsValid(mValue)) Traits::Close(mValue);
        mValue = value;
    }

private:
    T mValue = Traits::Invalid();
};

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
struct FileTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE v) noexcept { return v != INVALID_HANDLE_VALUE && v != nullptr; }
    static void Close(HANDLE v) noexcept { CloseHandle(v); }
};
struct ModuleTraits {
    static HMODULE Invalid() noexcept { return nullptr; }
    static bool IsValid(HMODULE v) noexcept { return v != nullptr; }
    static void Close(HMODULE v) noexcept { FreeLibrary(v); }
};
struct IconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static bool IsValid(HICON v) noexcept { return v != nullptr; }
    static void Close(HICON v) noexcept { DestroyIcon(v); }
};

using UniqueBitmap = UniqueHandle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueFont = UniqueHandle<HFONT, GdiTraits<HFONT>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiTraits<HBRUSH>>;
using UniqueRegion = UniqueHandle<HRGN, GdiTraits<HRGN>>;
using UniqueDC = UniqueHandle<HDC, DcTraits>;
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;

// Selects an object into a device context for one scope.
class SelectedObject {
public:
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
    explicit WindowDC(HWND window) noexcept : mWindow(window), mDc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { if (mDc) ReleaseDC(mWindow, mDc); }
    HDC Get() const noexcept { return mDc; }

private:
    HWND mWindow;
    HDC mDc;
};

} // namespace forms
