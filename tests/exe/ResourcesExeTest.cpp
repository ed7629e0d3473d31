// The resources of Zentrova.exe and ZentrovaLink.dll as Windows reads them:
// the version information that Explorer's properties show, and every image
// of the program's icon as the system draws it.
#include "tests/support/Win.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;

// Widens each char by its value, with no code page conversion, so only ASCII text comes through
// unchanged.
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

// Where the emblem's parts stand at any size: the teal ring near the top,
// the amber Z through the centre, the dark disc left of the Z.
enum class Part { Teal, Amber, Disc };

bool Shows(Part part, std::uint32_t pixel) {
    const int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    switch (part) {
    case Part::Teal: return green > red + 60 && blue > red + 60;
    case Part::Amber: return red > green && green > blue + 40;
    case Part::Disc: return red + green + blue < 200 && blue > red;
    }
    return false;
}

// Each image of the exe's icon group, made into an icon by the system at its
// own size (the large ones from their PNGs) and drawn over white and over black:
// the corners (and at 16 and 32 pixels a margin all round) show what lies
// under them, the emblem's parts stand where they belong, the 32 x 32 image
// keeps 256 colours with a mask, and the others blend a smooth rim.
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
        ASSERT_GE(image.size(), 40u);
        const bool png = image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
        EXPECT_EQ(png, size >= 40) << "PNG from 40 pixels up";
        const int bits = png ? 32 : image[14] | image[15] << 8;
        EXPECT_EQ(bits, size == 32 ? 8 : 32);
        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, size,
                                              size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << "the system cannot read the image";
        const std::vector<std::uint32_t> overWhite = DrawnIcon(icon, size, RGB(255, 255, 255));
        const std::vector<std::uint32_t> overBlack = DrawnIcon(icon, size, RGB(0, 0, 0));
        DestroyIcon(icon);
        const auto at = [size](int x, int y) { return static_cast<std::size_t>(y * size + x); };
        const auto clear = [&](int x, int y) {
            return overWhite[at(x, y)] == Rgb(255, 255, 255) && overBlack[at(x, y)] == Rgb(0, 0, 0);
        };
        int edge = 0, partial = 0;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool border = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                if (border && !clear(x, y)) ++edge;
                if (overWhite[at(x, y)] == overBlack[at(x, y)]) colours.insert(overBlack[at(x, y)]);
                else if (!clear(x, y)) ++partial;
            }
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}})
            EXPECT_TRUE(clear(x, y)) << "a corner at " << x << ", " << y;
        if (size == 16 || size == 32) {
            EXPECT_EQ(edge, 0) << "pixels on the edge: no margin";
        }
        if (size == 32) {
            EXPECT_EQ(partial, 0) << "a mask, no alpha";
            EXPECT_GT(colours.size(), 64u) << "the 256 colours reduced";
        } else {
            EXPECT_GT(partial, size) << "no smooth rim";
        }
        const struct {
            Part part;
            double x, y;
        } parts[] = {{Part::Teal, 0.5, 0.11}, {Part::Amber, 0.5, 0.5}, {Part::Disc, 0.22, 0.5}};
        for (const auto& part : parts) {
            const int x = static_cast<int>(part.x * size), y = static_cast<int>(part.y * size);
            EXPECT_EQ(overWhite[at(x, y)], overBlack[at(x, y)]) << "opaque at " << x << ", " << y;
            EXPECT_TRUE(Shows(part.part, overBlack[at(x, y)]))
                << static_cast<int>(part.part) << " at " << x << ", " << y << ": " << std::hex << overBlack[at(x, y)];
        }
    }
    FreeLibrary(module);
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

} // namespace
