#include "usage/HelpText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zentrova::BuildHelpText;

// The text as a user reads it (help-text.golden, UTF-8, LF line ends,
// version 1.0.0), compiled in by the build.
const char kGolden[] =
#include "HelpTextGolden.inc"
    ;

// The golden text in the program's characters (UTF-8 of one to three bytes:
// it holds none outside the first plane), each line ending in CR LF.
std::wstring GoldenText() {
    std::wstring text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(kGolden);
    for (std::size_t i = 0; bytes[i] != 0;) {
        unsigned code = bytes[i++];
        const int following = code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        code &= following == 2 ? 0x0Fu : following == 1 ? 0x1Fu : 0x7Fu;
        for (int k = 0; k < following; ++k) code = code << 6 | (bytes[i++] & 0x3Fu);
        if (code == L'\n') text += L'\r';
        text += static_cast<wchar_t>(code);
    }
    return text;
}

// The lines between the CR LF pairs; a text that does not end in one gets a
// last line that the comparison shows.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // Stepping on by 2 skips the pair itself, so two pairs in a row yield an empty line. A lone CR
    // or LF does not cut and stays inside its line, where the first test looks for it.
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TEST(HelpText, IsTheGoldenTextLineByLine) {
    const std::wstring text = BuildHelpText(1, 0, 0);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
    const std::vector<std::wstring> lines = SplitLines(text);
    const std::vector<std::wstring> expected = SplitLines(GoldenText());
    ASSERT_EQ(expected.size(), 39u);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].find_first_of(L"\r\n"), std::wstring::npos) << "a lone CR or LF";
        EXPECT_EQ(lines[i], expected[i]);
    }
}

// The characters that look like others, each as often as the text has it:
// an editor that turns them into their look-alikes changes the program's
// text and its golden copy alike, and this table then tells.
TEST(HelpText, HoldsItsLookAlikeCharacters) {
    const struct {
        wchar_t character;
        const char* name;
        std::ptrdiff_t count;
    } cases[] = {
        {L'\u3000', "ideographic space", 48},
        {L' ', "blank", 41},
        {L'\u2192', "arrow", 11},
        {L'\uFF4E', "full-width n", 3},
        {L'\uFF08', "full-width (", 4},
        {L'\uFF09', "full-width )", 4},
        {L'(', "half-width (", 5},
        {L')', "half-width )", 5},
        {L'\uFF13', "full-width 3", 1},
        {L'\uFF15', "full-width 5", 1},
        {L'\u30FB', "katakana middle dot", 1},
        {L'^', "caret", 21},
    };
    const std::wstring text = BuildHelpText(1, 0, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(std::count(text.begin(), text.end(), test.character), test.count);
    }
}

TEST(HelpText, LastLineNamesTheVersionInPlainDecimals) {
    struct Case {
        unsigned major, minor, revision;
        std::wstring written;
    };
    const Case cases[] = {
        {1, 0, 0, L"1.0.0"},
        {1, 0, 12, L"1.0.12"},
        {0, 0, 0, L"0.0.0"},
        {10, 20, 300, L"10.20.300"},
        {65535, 65535, 65535, L"65535.65535.65535"},
    };
    const std::vector<std::wstring> usual = SplitLines(BuildHelpText(1, 0, 0));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.written);
        const std::vector<std::wstring> lines = SplitLines(BuildHelpText(test.major, test.minor, test.revision));
        ASSERT_EQ(lines.size(), 39u);
        EXPECT_EQ(lines[38], std::wstring(12, L' ') + L"Zentrova Project ,Ver." + test.written);
        // Stops one short of the end, so the 38 lines before the version are compared with those
        // for 1.0.0.
        EXPECT_TRUE(std::equal(lines.begin(), lines.end() - 1, usual.begin())) << "only the last line depends on it";
    }
}

} // namespace
