// Owners for the handles taken from Windows: each is closed by exactly one
// owner, whatever path a function leaves by. The window's and drawing's
// handles have theirs in forms/Handle.h.
#pragma once

#include <windows.h>

#include <utility>

namespace base {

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
// A search of FindFirstFileW, ended with FindClose.
struct FindTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE v) noexcept { return v != INVALID_HANDLE_VALUE && v != nullptr; }
    static void Close(HANDLE v) noexcept { FindClose(v); }
};

using UniqueFile = UniqueHandle<HANDLE, FileTraits>;
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;
using UniqueFind = UniqueHandle<HANDLE, FindTraits>;

} // namespace base
