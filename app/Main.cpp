#include "app/Main.h"

#include "app/Module1.h"
#include "app/Options.h"
#include "forms/Application.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "playback/Splash.h"
#include "usage/Custom.h"

namespace zentrova {

void Main() {
    const std::wstring commandLine = UpperCase(forms::App::CommandLine());
    if (commandLine.empty()) {
        Custom().ShowModal();
    } else {
        // An overflowing time ends the program here, before any window exists.
        const Options options = ReadSwitches(commandLine);
        gPlayType = options.playType;
        gTimes = options.times;

        SplashForm& splash = Splash();
        splash.Load();
        forms::PumpWhile([&splash] { return splash.tmrSplash.Enabled(); });
    }
    ReleaseCustom();
    ReleaseSplash();
    forms::EndProgram(0);
}

} // namespace zentrova
