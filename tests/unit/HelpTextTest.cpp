/*
 * Holds the usage text that BuildHelpText makes against a full copy written out here. The text is
 * cut at its CR LF pairs and compared line by line; a second test varies the three version numbers
 * and requires that nothing but the last line follows them. Characters that are easily confused
 * are built from named escapes, because a wrong one would be hard to spot in the source.
 */
#include "usage/HelpText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zentrova::BuildHelpText;

// The characters that look like others, named so that the lines below say
// which one each place has.
const std::wstring I = L"\u3000";        // ideographic space
const std::wstring To = L"\u2192";       // arrow
// Stands for the number after /T1:, /T2: and /T3:. An ASCII n in its place would compare unequal.
const std::wstring N = L"\uFF4E";        // full-width n
const std::wstring Open = L"\uFF08", Close = L"\uFF09";    // full-width parentheses
// The quotes and the relative path belong to the shown text, so they are compared too.
const std::wstring Program = L"\"..\\Zentrova.exe\"";

// Lets an indent be read as a number: Times(I, 4) is four ideographic spaces. A count of 0 gives
// an empty string.
std::wstring Times(const std::wstring& piece, int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Blank lines count as entries and line ends are left out, to match what SplitLines returns. A
// line added or removed here also changes the 39 and the index 38 in the version test.
std::vector<std::wstring> ExpectedLines(const std::wstring& version) {
    return {
        L"", L"", L"", L"",
        L"◆このソフトの使い方",
        L"",
        I + L"本ソフトのショートカットをつくり、「プロパティ」を開きます。",
        I + L"「ショートカット」タグの「リンク先」に以下のパラメータを設定してください。",
        L"",
        I + L"上にあるボタンを押すと、パラメータ付のショートカットを簡単に作成できます。",
        L"",
        I + L"/L " + To + L" Starting-LOGO【Windowsを起動しています】の表示",
        I + L"/W " + To + L" Waiting-LOGO【Windowsを終了しています】の表示",
        I + L"/S " + To + L" Shutdown-LOGO【電源を切る準備ができました】の表示",
        I + L"/F " + To + L" フルスクリーンで表示",
        I + L"/A " + To + L" Starting-LOGOのすべてのフレームを表示",
        I + L"/T1:" + N + L" " + To + L" Starting-LOGOのフレーム表示間隔" + Open + L"未設定時=200ms" + Close,
        I + L"/T2:" + N + L" " + To + L" Waiting-LOGOの表示時間" + Open + L"未設定時=1500ms=1.5秒" + Close,
        I + L"/T3:" + N + L" " + To + L" Shutdown-LOGOの表示時間" + Open + L"未設定時=1200ms=1.2秒" + Close,
        L"",
        I + L"(例1)" + I + L" " + Program + L" /L /F",
        Times(I, 4) + To + I + L"起動ロゴだけをフルスクリーン表示。(20フレームまで表示して終了)",
        L"",
        I + L"(例2)" + I + L" " + Program + L" /L /W /S /A",
        Times(I, 4) + To + I + L"\uFF13種類のロゴを縮小して連続表示。(起動ロゴは最大フレーム数まで)",
        L"",
        I + L"(例3)" + I + L" " + Program + L" /S /T3:5000",
        Times(I, 4) + To + I + L"シャット\u30FBダウンロゴのみを\uFF15秒間表示",
        L"",
        L"★" + I + L"設定を行ったら、ショートカットを実行してください。",
        Times(I, 10) + Times(L"^", 21),
        L"",
        L"□" + I + L"<F>を設定していない場合は、1/4スケールで画面中央に表示されます。",
        L"□" + I + L"<A>を設定していない場合は、20フレームで表示を終了します。",
        Times(I, 2) + Open + L"ただし、フレーム数が20以下の場合は最大フレーム数を表示します" + Close,
        L"□" + I + L"表示中に表示画面をクリックすると、表示を中止します。",
        L"", L"",
        Times(L" ", 12) + L"Zentrova Project ,Ver." + version,
    };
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

TEST(HelpText, IsTheThirtyNineLinesEachEndingInCrLf) {
    const std::wstring text = BuildHelpText(1, 0, 0);
    // With fewer than two characters, size() - 2 would wrap around and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
    const std::vector<std::wstring> lines = SplitLines(text);
    const std::vector<std::wstring> expected = ExpectedLines(L"1.0.0");
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].find_first_of(L"\r\n"), std::wstring::npos) << "a lone CR or LF";
        EXPECT_EQ(lines[i], expected[i]);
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
