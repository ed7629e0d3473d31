// Owners for what COM and the shell hand out: interface pointers, memory from
// the shell's allocator, and the initialisation of COM on a thread.
#pragma once

#include <objbase.h>
#include <windows.h>

#include <utility>

namespace base {

// One reference to a COM interface, released at the end of its scope.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : mPointer(std::exchange(other.mPointer, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            mPointer = std::exchange(other.mPointer, nullptr);
        }
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const noexcept { return mPointer; }
    T* operator->() const noexcept { return mPointer; }
    explicit operator bool() const noexcept { return mPointer != nullptr; }
    // The place for a call that hands out a new reference; drops the old one.
    void** Out() noexcept {
        Reset();
        return reinterpret_cast<void**>(&mPointer);
    }
    void Reset() noexcept {
        if (mPointer) std::exchange(mPointer, nullptr)->Release();
    }

private:
    T* mPointer = nullptr;
};

// Memory that the shell allocated for the caller, freed with its allocator.
template <class T>
class CoTaskMemPtr {
public:
    CoTaskMemPtr() noexcept = default;
    CoTaskMemPtr(const CoTaskMemPtr&) = delete;
    CoTaskMemPtr& operator=(const CoTaskMemPtr&) = delete;
    ~CoTaskMemPtr() { CoTaskMemFree(mPointer); }

    T* Get() const noexcept { return mPointer; }
    explicit operator bool() const noexcept { return mPointer != nullptr; }
    T** Out() noexcept {
        CoTaskMemFree(std::exchange(mPointer, nullptr));
        return &mPointer;
    }

private:
    T* mPointer = nullptr;
};

// COM initialised on this thread for one scope, single-threaded apartment. A
// thread that already has COM keeps its own apartment and its count stays balanced.
class ComApartment {
public:
    ComApartment() noexcept : mResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(mResult)) CoUninitialize();
    }
    // False only when COM could not be made usable on this thread at all.
    bool Usable() const noexcept { return SUCCEEDED(mResult) || mResult == RPC_E_CHANGED_MODE; }

private:
    HRESULT mResult;
};

} // namespace base
