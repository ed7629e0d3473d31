/*
 * Loads and saves the screen saver's settings as four values under one registry key. Reading turns
 * each value into an optional and passes the set through SettingsFrom, which puts defaults in
 * place of what cannot be used; writing takes its values from StoredFrom and creates the key when
 * it is absent.
 */
#include "saver/SaverRegistry.h"

#include "base/Files.h"

#include <windows.h>

#include <vector>

namespace zentrova {

namespace {

// Closes its key handle on every return path; copying is deleted because two owners would close
// the same handle twice.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (mKey) RegCloseKey(mKey);
    }
    HKEY* Out() noexcept { return &mKey; }
    HKEY Get() const noexcept { return mKey; }

private:
    HKEY mKey = nullptr;
};

std::optional<std::uint32_t> ReadNumber(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A stored value longer than four bytes makes the call fail, so it counts as missing.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return {};
    // Room for an end mark the stored text may lack.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    // The spare last element is left out of the size offered, so it stays zero: 10 stored bytes
    // give 6 elements, of which 5 may be filled.
    size = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return std::wstring(text.data());
}

bool WriteNumber(HKEY key, const wchar_t* name, std::uint32_t value) {
    const DWORD data = value;
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
           ERROR_SUCCESS;
}

bool WriteText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The size is in bytes and includes the end mark: a text of 3 characters takes 8.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

StoredSettings ReadStoredSettings() {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSaverKey, 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS) return {};
    return StoredSettings{ReadNumber(key.Get(), L"Logo"), ReadText(key.Get(), L"LogoFile"),
                          ReadNumber(key.Get(), L"FrameTime"), ReadNumber(key.Get(), L"FullScreen")};
}

SaverSettings ReadSaverSettings() { return SettingsFrom(ReadStoredSettings(), base::PlainFileExists); }

bool WriteSaverSettings(const SaverSettings& settings) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSaverKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    const StoredSettings stored = StoredFrom(settings);
    // StoredFrom fills all four optionals, so each can be dereferenced. The first failed write
    // ends the chain, and the values written before it stay.
    return WriteNumber(key.Get(), L"Logo", *stored.logo) && WriteText(key.Get(), L"LogoFile", *stored.file) &&
           WriteNumber(key.Get(), L"FrameTime", *stored.frameTime) &&
           WriteNumber(key.Get(), L"FullScreen", *stored.fullScreen);
}

} // namespace zentrova
