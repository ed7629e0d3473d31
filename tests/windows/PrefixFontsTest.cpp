// The fonts that the project's Wine prefix must offer: Marlett, whose glyphs
// are the buttons of the captions Wine draws itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

TEST(PrefixFonts, MarlettIsInstalledAndNotSubstituted) {
    HDC screen = GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(wanted.lfFaceName, L"Marlett");
    bool found = false;
    EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
    EXPECT_TRUE(found) << "no font family Marlett";

    // Asked for by name, Marlett itself comes, not a fallback font.
    wanted.lfHeight = -16;
    wanted.lfCharSet = SYMBOL_CHARSET;
    HFONT font = CreateFontIndirectW(&wanted);
    HGDIOBJ before = SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, face);
    EXPECT_EQ(std::wstring(face), L"Marlett");
    SelectObject(screen, before);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
}

} // namespace
