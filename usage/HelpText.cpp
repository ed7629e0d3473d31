#include "usage/HelpText.h"

#include "base/Decimal.h"

namespace zentrova {

namespace {

// The program's maker, as the last line names it.
const wchar_t kCredit[] = L"Zentrova Project";

} // namespace

// The columns line up in a fixed-pitch Japanese font, where a full-width
// character takes two half-width cells: the blanks at the starts of lines are
// ideographic spaces (U+3000), and the carets of the line after "★" stand
// under the words "ショートカットを実行".
std::wstring BuildHelpText(unsigned major, unsigned minor, unsigned revision) {
    // The examples show a path relative to the shortcut's folder, whatever the
    // executable is really called.
    const std::wstring program = L"\"..\\Zentrova.exe\"";
    const std::wstring version =
        base::DecimalText(major) + L"." + base::DecimalText(minor) + L"." + base::DecimalText(revision);
    const std::wstring lines[] = {
        // Under the two buttons while the text is scrolled to the top.
        L"",
        L"",
        L"",
        L"",
        L"◆このソフトの使い方",
        L"",
        L"　本ソフトのショートカットをつくり、「プロパティ」を開きます。",
        L"　「ショートカット」タグの「リンク先」に以下のパラメータを設定してください。",
        L"",
        L"　上にあるボタンを押すと、パラメータ付のショートカットを簡単に作成できます。",
        L"",
        L"　/L → Starting-LOGO【Windowsを起動しています】の表示",
        L"　/W → Waiting-LOGO【Windowsを終了しています】の表示",
        L"　/S → Shutdown-LOGO【電源を切る準備ができました】の表示",
        L"　/F → フルスクリーンで表示",
        L"　/A → Starting-LOGOのすべてのフレームを表示",
        L"　/T1:ｎ → Starting-LOGOのフレーム表示間隔（未設定時=200ms）",
        L"　/T2:ｎ → Waiting-LOGOの表示時間（未設定時=1500ms=1.5秒）",
        L"　/T3:ｎ → Shutdown-LOGOの表示時間（未設定時=1200ms=1.2秒）",
        L"",
        L"　(例1)　 " + program + L" /L /F",
        L"　　　　→　起動ロゴだけをフルスクリーン表示。(20フレームまで表示して終了)",
        L"",
        L"　(例2)　 " + program + L" /L /W /S /A",
        L"　　　　→　３種類のロゴを縮小して連続表示。(起動ロゴは最大フレーム数まで)",
        L"",
        L"　(例3)　 " + program + L" /S /T3:5000",
        L"　　　　→　シャット・ダウンロゴのみを５秒間表示",
        L"",
        L"★　設定を行ったら、ショートカットを実行してください。",
        L"　　　　　　　　　　^^^^^^^^^^^^^^^^^^^^^",
        L"",
        L"□　<F>を設定していない場合は、1/4スケールで画面中央に表示されます。",
        L"□　<A>を設定していない場合は、20フレームで表示を終了します。",
        L"　　（ただし、フレーム数が20以下の場合は最大フレーム数を表示します）",
        L"□　表示中に表示画面をクリックすると、表示を中止します。",
        L"",
        L"",
        std::wstring(12, L' ') + kCredit + L" ,Ver." + version,
    };
    std::wstring text;
    for (const std::wstring& line : lines) text += line + L"\r\n";
    return text;
}

} // namespace zentrova
