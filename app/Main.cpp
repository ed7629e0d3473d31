#include "app/Main.h"

#include "app/Module1.h"
#include "app/NamedFiles.h"
#include "app/Options.h"
#include "forms/Application.h"
#include "forms/Com.h"
#include "forms/ControlClasses.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "forms/Files.h"
#include "playback/Splash.h"
#include "usage/Custom.h"

namespace zentrova {

void Main() {
    const std::wstring commandLine = forms::App::CommandLine();
    if (commandLine.empty()) {
        // Only the usage window and its shortcut maker use the common controls
        // and the shell's objects: a playback starts without either.
        forms::RegisterControlClasses();
        const forms::ComApartment apartment;
        Custom().ShowModal();
    } else {
        // Files keep their names as typed; only the switches are read without case.
        NamedFiles named = TakeOutNamedFiles(commandLine, forms::PlainFileExists);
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
