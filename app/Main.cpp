#include "app/Main.h"

#include "app/Module1.h"
#include "app/NamedFiles.h"
#include "app/Options.h"
#include "forms/Application.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "playback/Splash.h"
#include "usage/Custom.h"

#include <filesystem>
#include <system_error>

namespace zentrova {

namespace {

// A path relative to the current folder counts too, as Windows resolves it.
bool IsExistingFile(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

} // namespace

void Main() {
    const std::wstring commandLine = forms::App::CommandLine();
    if (commandLine.empty()) {
        Custom().ShowModal();
    } else {
        // Files keep their names as typed; only the switches are read without case.
        NamedFiles named = TakeOutNamedFiles(commandLine, IsExistingFile);
        // An overflowing time ends the program here, before any window exists.
        const Options options = ReadSwitches(UpperCase(named.switches));
        gPlayType = options.playType;
        gTimes = options.times;

        SplashForm& splash = Splash(SystemLogos(std::move(named.files)));
        splash.Load();
        forms::PumpWhile([&splash] { return splash.Playing(); });
    }
    ReleaseCustom();
    ReleaseSplash();
    forms::EndProgram(0);
}

} // namespace zentrova
