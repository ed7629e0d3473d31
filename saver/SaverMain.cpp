#include "saver/SaverMain.h"

#include "core/Module1.h"
#include "forms/Application.h"
#include "base/Com.h"
#include "forms/ControlClasses.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "playback/Splash.h"
#include "playback/SystemLogos.h"
#include "saver/SaverCommand.h"
#include "saver/SaverForm.h"
#include "saver/SaverOptions.h"
#include "saver/SaverRegistry.h"

#include <windows.h>

namespace zentrova {

namespace {

// The chosen logo file, or the system's logo of the chosen kind (the one in
// the logos folder beside the program where the system has none).
Logo SaverLogo(const SaverSettings& settings) {
    if (settings.logo == SaverSettings::kLogoFile) return Logo{KindOfNamedFile(settings.file), settings.file, true};
    return SystemLogos({}).Select(static_cast<std::int16_t>(1 << settings.logo)).front();
}

// Builds the logo's frames once and plays them until the user is back or
// the window goes.
void Play(forms::FormDesign design) {
    const SaverSettings settings = ReadSaverSettings();
    LogoFrames frames(FrameFilePathIn(forms::App::Path()));
    SaverForm form(std::move(design), frames, settings);
    form.Load();
    const Logo logo = SaverLogo(settings);
    const std::optional<std::int16_t> lastFrame =
        frames.LoadLogo(logo.path, LogoModuleRecords(), gPlayType, logo.named);
    if (lastFrame) gLastFrame = *lastFrame;
    const bool ready = lastFrame.has_value();
    // Gone while the frames were built: a preview whose page was closed.
    if (!form.Loaded()) return;
    form.Start(ready);
    forms::PumpWhile([&form] { return form.Running(); });
}

HWND WindowOf(std::uint32_t number) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(number)); }

} // namespace

void SaverMain() {
    const SaverCommand command = ReadSaverCommand(forms::App::CommandLine());
    switch (command.mode) {
    case SaverCommand::Mode::Show: {
        // One showing at a time: the system may start another while one runs.
        const HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Zentrova Screen Saver");
        if (!running || GetLastError() == ERROR_ALREADY_EXISTS) break;
        Play(SaverForm::ScreenDesign());
        break;
    }
    case SaverCommand::Mode::Preview:
        // A window that is not there: nothing to draw in.
        if (!command.window || !IsWindow(WindowOf(*command.window))) break;
        Play(SaverForm::PreviewDesign(WindowOf(*command.window)));
        break;
    case SaverCommand::Mode::Settings: {
        forms::RegisterControlClasses();
        // The file dialog is the shell's.
        const base::ComApartment apartment;
        const HWND owner = command.window && IsWindow(WindowOf(*command.window)) ? WindowOf(*command.window) : nullptr;
        SaverOptionsForm options(ReadSaverSettings(), owner, WriteSaverSettings);
        options.ShowModal();
        break;
    }
    }
    forms::EndProgram(0);
}

} // namespace zentrova
