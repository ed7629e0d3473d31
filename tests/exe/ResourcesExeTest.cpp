// The resources of Zentrova.exe and ZentrovaLink.dll as Windows reads them:
// the version information that Explorer's properties show, and every image
// of the program's icon as the system draws it.
#include "demo/IconArt.h"
#include "tests/support/Win.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;

std::wstring Widened(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

TEST(Resources, BothBinariesCarryTheVersionTheirNamesAndTheCopyright) {
    struct Case {
        const wchar_t* file;
        const wchar_t* description;
        const wchar_t* internalName;
        DWORD type;
    };
    for (const Case& test : {Case{L"Zentrova.exe", L"Zentrova", L"Zentrova", VFT_APP},
                             Case{L"ZentrovaLink.dll", L"Zentrova link library", L"ZentrovaLink", VFT_DLL}}) {
        SCOPED_TRACE(testing::Message() << fs::path(test.file).string());
        const fs::path path = ZentrovaExe().parent_path() / test.file;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version information";
        std::vector<std::uint8_t> data(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
        ASSERT_GE(fixedSize, sizeof *fixed);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(ZENTROVA_VERSION_MINOR, ZENTROVA_VERSION_MAJOR)));
        EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, ZENTROVA_VERSION_PATCH)));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileType, test.type);

        // As Explorer's Details tab finds the strings: under the first entry
        // of the translation table, a language and a code page.
        struct Translation {
            WORD language;
            WORD codePage;
        };
        Translation* translations = nullptr;
        UINT translationsSize = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                                   &translationsSize));
        ASSERT_GE(translationsSize, sizeof *translations) << "an empty translation table";
        wchar_t block[32];
        swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translations->language, translations->codePage);
        const auto value = [&](const wchar_t* name) {
            const std::wstring query = block + std::wstring(name);
            wchar_t* text = nullptr;
            UINT length = 0;
            if (!VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !text)
                return std::wstring(L"(none)");
            return std::wstring(text);
        };
        EXPECT_EQ(value(L"FileVersion"), Widened(ZENTROVA_VERSION_TEXT));
        EXPECT_EQ(value(L"ProductVersion"), Widened(ZENTROVA_VERSION_TEXT));
        EXPECT_EQ(value(L"ProductName"), L"Zentrova");
        EXPECT_EQ(value(L"CompanyName"), L"Zentrova");
        EXPECT_EQ(value(L"LegalCopyright"), L"Copyright (c) 2026 the Zentrova authors");
        EXPECT_EQ(value(L"FileDescription"), test.description);
        EXPECT_EQ(value(L"InternalName"), test.internalName);
        EXPECT_EQ(value(L"OriginalFilename"), test.file);
    }
}

// Each image of the exe's icon group, made into an icon by the system at its
// own size (the largest from its PNG) and drawn over white and over black:
// the corners show what lies under them; the 256-colour image shows an amber
// Z, and the others are the drawing, its alpha blended with what lies under.
TEST(Resources, TheSystemDrawsEveryImageOfTheIcon) {
    HMODULE module = LoadLibraryExW(ZentrovaExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const std::vector<std::uint8_t> group = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    const std::size_t count = group[4] | group[5] << 8;
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::vector<int> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = &group[6 + 14 * i];
        const int size = entry[0] == 0 ? 256 : entry[0];
        sizes.push_back(size);
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> image = ResourceBytes(module, MAKEINTRESOURCEW(entry[12] | entry[13] << 8), RT_ICON);
        ASSERT_FALSE(image.empty());
        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, size,
                                              size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << "the system cannot read the image";
        const std::vector<std::uint32_t> overWhite = DrawnIcon(icon, size, RGB(255, 255, 255));
        const std::vector<std::uint32_t> overBlack = DrawnIcon(icon, size, RGB(0, 0, 0));
        DestroyIcon(icon);
        EXPECT_EQ(overWhite.front(), Rgb(255, 255, 255)) << "a transparent corner";
        EXPECT_EQ(overBlack.front(), Rgb(0, 0, 0)) << "a transparent corner";
        if (size == zentrova::demo::kIconSize) {
            const std::uint32_t centre = overWhite[static_cast<std::size_t>(16 * size + 16)];
            EXPECT_EQ(centre, overBlack[static_cast<std::size_t>(16 * size + 16)]) << "opaque";
            const int red = centre >> 16 & 0xFF, green = centre >> 8 & 0xFF, blue = centre & 0xFF;
            EXPECT_GT(red, green) << std::hex << centre;
            EXPECT_GT(green, blue + 40) << std::hex << centre;
            continue;
        }
        const std::vector<std::uint8_t> drawn = zentrova::demo::DrawProgramIcon(size);
        int wrong = 0;
        for (std::size_t pixel = 0; pixel < overWhite.size(); ++pixel) {
            const std::uint8_t* rgba = &drawn[4 * pixel];
            for (const auto& [shown, under] : {std::pair{overWhite[pixel], 255}, std::pair{overBlack[pixel], 0}}) {
                for (int channel = 0; channel < 3; ++channel) {
                    const int value = static_cast<int>(shown >> (16 - 8 * channel) & 0xFF);
                    const int blended = (rgba[channel] * rgba[3] + under * (255 - rgba[3]) + 127) / 255;
                    if (std::abs(value - blended) > 2) ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "channels drawn otherwise than the icon's drawing blended";
    }
    FreeLibrary(module);
    EXPECT_EQ(sizes, std::vector<int>(zentrova::demo::kIconSizes.begin(), zentrova::demo::kIconSizes.end()));
}

} // namespace
