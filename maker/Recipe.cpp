#include "maker/Recipe.h"

namespace zentrova::maker {

Animation DefaultAnimation(int kind) { return kind == 2 ? Animation::Still : Animation::Band; }

int DefaultStartIndex(int, Animation animation) {
    switch (animation) {
    // Twenty band entries: one whole cycle in the twenty frames a logo plays,
    // so the loop has no seam with or without /A.
    case Animation::Band: return 236;
    // The sixteen darkest colours stay, so that outlines stand still.
    case Animation::AllColours: return 16;
    case Animation::Still: break;
    }
    return 0;
}

int StartIndexOf(const Recipe& recipe) {
    if (recipe.animation == Animation::Still) return 0;
    const int c = recipe.startIndex < 0 ? DefaultStartIndex(recipe.kind, recipe.animation) : recipe.startIndex;
    return c >= 256 ? 0 : c;
}

std::vector<std::wstring> BandPresetNames() { return {L"虹", L"空", L"夕焼け", L"森", L"モノクロ"}; }

} // namespace zentrova::maker
