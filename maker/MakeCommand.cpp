/*
 * Reads the scripting form of the maker's command line and carries it out. The line is split into
 * paths and switches, these are turned into a recipe, and the run decodes the picture, makes the
 * logo and hands the bytes to the caller's writer. Each stage that fails has its own exit code and
 * stops the run.
 */
#include "maker/MakeCommand.h"

#include "core/NamedFiles.h"
#include "base/TextCase.h"
#include "maker/MakeLogo.h"
#include "playback/LogoSource.h"

#include <vector>

namespace zentrova::maker {

namespace {

struct Tokens {
    std::vector<std::wstring> paths, switches;   // switches upper-cased
};

Tokens Split(const std::wstring& commandLine) {
    // Every token that does not begin with "/" is a path, quoted or not.
    NamedFiles named = TakeOutNamedFiles(commandLine, [](const std::wstring&) { return true; });
    Tokens tokens{std::move(named.files), {}};
    // Upper-casing comes after the paths are taken out, so switches match in any case while paths
    // keep their spelling.
    const std::wstring rest = base::UpperCase(named.switches);
    std::size_t i = 0;
    while (i < rest.size()) {
        if (rest[i] == L' ' || rest[i] == L'\t') {
            ++i;
            continue;
        }
        const std::size_t end = rest.find_first_of(L" \t", i);
        tokens.switches.push_back(rest.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i));
        i = end == std::wstring::npos ? rest.size() : end;
    }
    return tokens;
}

// n of /C:n: digits only; anything from 256 up is as good as 256.
std::optional<int> StartIndexSwitch(const std::wstring& token) {
    // A bare /C: has no digits and is refused.
    if (token.size() < 4 || token.compare(0, 3, L"/C:") != 0) return std::nullopt;
    int value = 0;
    for (std::size_t i = 3; i < token.size(); ++i) {
        if (token[i] < L'0' || token[i] > L'9') return std::nullopt;
        // Capping at every digit keeps a long number from overflowing: 9999 goes 9, 99, 256, 256.
        value = std::min(256, value * 10 + (token[i] - L'0'));
    }
    return value;
}

} // namespace

// Looser than ReadMakeCommand: a line with /MAKE and a mistake still counts, and RunMakeCommand
// then answers kBadCommandLine.
bool IsMakeCommand(const std::wstring& commandLine) {
    for (const std::wstring& token : Split(commandLine).switches)
        if (token == L"/MAKE") return true;
    return false;
}

std::optional<MakeCommand> ReadMakeCommand(const std::wstring& commandLine) {
    const Tokens tokens = Split(commandLine);
    if (tokens.paths.size() != 2) return std::nullopt;
    MakeCommand command{tokens.paths[0], tokens.paths[1], {}};
    Recipe& recipe = command.recipe;
    recipe.kind = KindOfNamedFile(command.output);
    recipe.animation = DefaultAnimation(recipe.kind);
    int makes = 0;
    std::optional<int> start;
    // A second /C:n matches no branch and refuses the line, as does an unknown switch. Repeating
    // /FILL or /DITHER changes nothing.
    for (const std::wstring& token : tokens.switches) {
        if (token == L"/MAKE") ++makes;
        else if (token == L"/FILL") recipe.fit = Fit::Fill;
        else if (token == L"/DITHER") recipe.dither = true;
        else if (const auto c = StartIndexSwitch(token); c && !start) start = c;
        else return std::nullopt;
    }
    if (makes != 1) return std::nullopt;
    // From 1 to 255 there are entries to rotate, so a kind that is still by default gets the band;
    // the others keep their usual animation.
    if (start) {
        if (*start == 0 || *start >= 256) recipe.animation = Animation::Still;
        else if (recipe.animation == Animation::Still) recipe.animation = Animation::Band;
        recipe.startIndex = *start;
    }
    return command;
}

int RunMakeCommand(const std::wstring& commandLine, PictureDecoder& decoder, const WriteFile& write) {
    const std::optional<MakeCommand> command = ReadMakeCommand(commandLine);
    if (!command) return kBadCommandLine;
    Picture picture;
    // The size test matters as well: MakeLogo gives no bytes for an empty picture, and they would
    // otherwise be written out.
    if (!decoder.Decode(command->picture, picture) || picture.width == 0 || picture.height == 0) return kNotAPicture;
    const std::vector<std::uint8_t> logo = MakeLogo(picture, command->recipe);
    return write(command->output, logo) ? kMade : kNotWritten;
}

} // namespace zentrova::maker
