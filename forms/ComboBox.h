#pragma once

#include "forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

// A drop-down list to choose one of fixed items from. The place's height is
// the height of the list when it is dropped; the box itself takes the
// height of its font. The change event comes when the user chooses an item.
class ComboBox : public Control {
public:
    ComboBox(Form& parent, ControlPlace design, int tabIndex, std::vector<std::wstring> items,
             std::function<void()> change);

    const std::vector<std::wstring>& Items() const noexcept { return mItems; }
    int ListIndex() const noexcept { return mIndex; }
    // Only the user's choice raises the change event, not an index set here.
    void SetListIndex(int index);

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    void OnCommand(WORD notification) override;

private:
    std::vector<std::wstring> mItems;
    int mIndex = 0;
    std::function<void()> mChange;
};

} // namespace forms
