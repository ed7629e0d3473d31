// The run-time error that the program raises when something it does fails.
// Nothing in this header needs Windows: the logic that builds natively raises
// the same errors as the windowed program.
#pragma once

#include <stdexcept>
#include <string>

namespace base {

class Error : public std::runtime_error {
public:
    Error(int number, std::wstring description);

    int Number() const noexcept { return mNumber; }
    const std::wstring& Description() const noexcept { return mDescription; }

private:
    int mNumber;
    std::wstring mDescription;
};

// The kinds of error, each with the number that its report shows, by which
// a user can tell one failure from another.
enum ErrorNumber : int {
    kOverflow = 6,          // a number does not fit its type
    kOutOfMemory = 7,       // memory, or a window or bitmap, not to be had
    kSubscript = 9,         // an index outside a list
    kInternal = 51,         // a failure that names no error of its own
    kFileNotFound = 53,     // a file, or a library
    kPathFileAccess = 75,   // a file cannot be created or written
    kEntryPoint = 453,      // a library without the function asked for
    kInvalidPicture = 481   // a picture file the loader refuses
};

// The errors the program can raise.
Error OverflowError();
Error SubscriptError();
Error OutOfMemoryError();
Error InternalError();
Error FileNotFoundError();
Error PathFileAccessError();
Error InvalidPictureError();
Error DllNotFoundError(const std::wstring& name);
Error EntryPointError(const std::wstring& name);

} // namespace base
