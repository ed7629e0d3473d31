#include "usage/RelativeFolder.h"

#include "base/Error.h"
#include "base/TextCase.h"

#include <vector>

namespace zentrova {

namespace {

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Each leading part of the path that ends just before one of its backslashes,
// shortest first.
std::vector<std::wstring> LeadingParts(const std::wstring& path) {
    std::vector<std::wstring> parts;
    for (std::size_t slash = path.find(L'\\'); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1)) {
        parts.push_back(path.substr(0, slash));
    }
    return parts;
}

} // namespace

std::optional<std::wstring> RelativeFolder(const std::wstring& programsFolder, const std::wstring& folder) {
    const std::wstring programs = base::LowerCase(programsFolder);
    const std::wstring target = base::LowerCase(folder);
    // An empty path names no folder: without this, an empty Programs folder
    // and an empty folder would count as the same one.
    if (programs.empty() || target.empty()) return std::nullopt;
    if (programs.front() != target.front()) return std::nullopt;  // another drive

    std::wstring relative;
    if (target == programs) {
        relative.clear();
    } else if (Contains(target, programs)) {
        relative = L"." + target.substr(programs.size());
    } else {
        const std::vector<std::wstring> parts = LeadingParts(programs);
        if (parts.empty()) return std::nullopt;
        // One step up leaves the Programs folder itself; one more for every
        // leading part that the folder does not share.
        std::wstring up = L"..";
        auto shared = parts.rbegin();
        while (shared != parts.rend() && !Contains(target, *shared)) {
            up += L"\\..";
            ++shared;
        }
        if (shared == parts.rend()) throw base::SubscriptError();
        relative = up + target.substr(shared->size());
    }
    if (!relative.empty() && relative.back() == L'\\') relative.pop_back();
    return relative;
}

} // namespace zentrova
