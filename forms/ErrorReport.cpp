#include "forms/ErrorReport.h"

#include "forms/Application.h"
#include "base/Decimal.h"
#include "forms/MessageBox.h"

#include <windows.h>

#include <new>

namespace forms {

namespace {

std::wstring ErrorReportText(const base::Error& error) {
    return L"実行時エラー '" + base::DecimalText(error.Number()) + L"':\r\n\r\n" + error.Description();
}

} // namespace

void ReportErrorAndEnd(const base::Error& error) noexcept {
    try {
        const std::wstring text = ErrorReportText(error);
        const std::wstring title = App::Title();
        // The information icon and the title, as every message box of the
        // program; topmost, so that it is not hidden behind a playback window.
        ShowMessageBox(nullptr, text, title, MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
    } catch (...) {
    }
    EndProgram(kErrorExitCode);
}

void ReportCurrentExceptionAndEnd() noexcept {
    try {
        throw;
    } catch (const base::Error& error) {
        ReportErrorAndEnd(error);
    } catch (const std::bad_alloc&) {
        ReportErrorAndEnd(base::OutOfMemoryError());
    } catch (...) {
        ReportErrorAndEnd(base::InternalError());
    }
}

void EndProgram(unsigned exitCode) noexcept { ExitProcess(exitCode); }

} // namespace forms
