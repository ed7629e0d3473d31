// The run-time error that the program raises when something it does fails.
// Nothing in this header needs Windows: the logic that builds natively raises
// the same errors as the windowed program.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

class Error : public std::runtime_error {
public:
    Error(int number, std::wstring description);

    int Number() const noexcept { return mNumber; }
    const std::wstring& Description() const noexcept { return mDescription; }

private:
    int mNumber;
    std::wstring mDescription;
};

// The errors the program can raise, each with the number that its report
// shows, by which a user can tell one failure from another.
Error OverflowError();              // 6: a number does not fit its type
Error SubscriptError();             // 9: an index outside a list
Error OutOfMemoryError();           // 7: memory, or a window or bitmap, not to be had
Error InternalError();              // 51: a failure that names no error of its own
Error FileNotFoundError();          // 53
Error PathFileAccessError();        // 75: a file cannot be created or written
Error InvalidPictureError();        // 481: a picture file the loader refuses
Error DllNotFoundError(const std::wstring& name);       // 53 for a library
Error EntryPointError(const std::wstring& name);        // 453

} // namespace forms
