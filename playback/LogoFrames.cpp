#include "playback/LogoFrames.h"

#include "base/Decimal.h"
#include "base/Error.h"
#include "forms/Events.h"
#include "base/Files.h"
#include "base/PictureLayout.h"
#include "playback/ChangingRows.h"
#include "playback/FrameFileName.h"
#include "playback/LogoFile.h"

#include <windows.h>

namespace zentrova {

namespace {

// Frame files that nobody can remove any more: the system removes a frame
// file when its last handle closes, but not when it goes down (under Wine:
// its server is killed) while the file is open. A copy that builds frames
// holds its file open for the whole build, and between builds has none, so a
// frame file that nobody holds open is one of those.
void RemoveLeftFrameFiles(const std::wstring& folder) {
    base::DeleteUnopenedFiles(folder, kFrameFilePattern, IsFrameFileName);
}

// At the path, or under its name in the temporary folder when the path's
// folder refuses files (a standard user's Program Files, a read-only share
// or stick). A temporary folder whose path cannot be had refuses it too: an
// empty folder would put the file, and the sweep, in the root of the
// current drive.
base::TransientFile CreateFrameFile(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L'\\');
    RemoveLeftFrameFiles(path.substr(0, slash));
    try {
        return base::TransientFile(path);
    } catch (const base::Error& error) {
        if (error.Number() != base::kPathFileAccess) throw;
    }
    std::wstring temporary = base::TemporaryFolder();
    if (temporary.empty()) throw base::PathFileAccessError();
    RemoveLeftFrameFiles(temporary);
    temporary.append(path, slash == std::wstring::npos ? 0 : slash, std::wstring::npos);
    return base::TransientFile(temporary);
}

} // namespace

LogoFrames::LogoFrames(std::wstring framePath) : mFramePath(std::move(framePath)) {}

std::wstring FrameFilePathIn(const std::wstring& folder) {
    std::wstring path = folder;
    path.append(L"\\").append(FrameFileName(GetCurrentProcessId()));
    return path;
}

std::optional<std::int16_t> LogoFrames::LoadLogo(const std::wstring& logoPath, const LogoRecords& records,
                                                  std::int16_t playType, bool named) {
    if (logoPath.empty() || !ReadLogoFile(logoPath, base::ReadFileStart, records)) return std::nullopt;
    if (named && !base::LayOutPicture(FrameFileBytes(records), kFrameLayout)) return std::nullopt;

    const std::int32_t firstRotated = records.infoHeader.biClrImportant;
    mChangingRows = ChangingRows(records.pixels, firstRotated);
    const std::int16_t lastFrame = LastFrameFor(firstRotated, playType);
    // Gone when the build ends, however it ends, even if the process is
    // ended from outside.
    base::TransientFile frameFile = CreateFrameFile(mFramePath);
    for (std::int16_t i = 0; i <= lastFrame; ++i) {
        forms::DoEvents();
        frameFile.WriteFromStart(FrameFileBytes(records));
        // Frames differ in their colours only: their pixels are held once.
        const auto slot = static_cast<std::size_t>(i);
        mFrames[slot].Load(frameFile.Handle(), kFrameLayout, slot > 0 ? &mFrames[slot - 1] : nullptr);
        RotatePalette(records.palette, firstRotated);
    }
    return lastFrame;
}

} // namespace zentrova
