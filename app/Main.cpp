#include "app/Main.h"

#include "app/Options.h"
#include "core/Module1.h"
#include "core/NamedFiles.h"
#include "forms/Application.h"
#include "base/Com.h"
#include "forms/ControlClasses.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "base/Files.h"
#include "maker/MakeCommand.h"
#include "maker/MakerWindow.h"
#include "maker/WicPictureDecoder.h"
#include "playback/Splash.h"
#include "playback/SystemLogos.h"
#include "usage/Custom.h"

namespace zentrova {

void Main() {
    const std::wstring commandLine = forms::App::CommandLine();
    if (maker::IsMakeCommand(commandLine)) {
        // For scripts: no window, the outcome in the exit code.
        maker::WicPictureDecoder decoder;
        forms::EndProgram(static_cast<unsigned>(maker::RunMakeCommand(commandLine, decoder, base::WriteFileWhole)));
    }
    if (AsksForUsage(commandLine)) {
        // Only the usage window and its shortcut maker use the common controls
        // and the shell's objects: a playback starts without either.
        forms::RegisterControlClasses();
        const base::ComApartment apartment;
        Custom().ShowModal();
    } else {
        // Files keep their names as typed; only the switches are read without case.
        NamedFiles named = TakeOutNamedFiles(commandLine, base::PlainFileExists);
        // An overflowing time ends the program here, before any window exists.
        const Options options = ReadSwitches(UpperCase(named.switches));
        gPlayType = options.playType;
        gTimes = options.times;

        SplashForm& splash = Splash(SystemLogos(named.files));
        splash.Load();
        // A named picture that is no logo opens the maker once the logos have
        // played, unless the playback was closed or told to quit.
        if (forms::PumpWhile([&splash] { return splash.Playing(); }) && splash.Loaded() && !named.files.empty()) {
            ReleaseSplash();
            MakeLogoFromNamedFiles(named.files);
        }
    }
    ReleaseCustom();
    ReleaseSplash();
    forms::EndProgram(0);
}

} // namespace zentrova
