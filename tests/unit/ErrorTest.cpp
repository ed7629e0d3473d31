#include "forms/Error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The report shows the number users look the error up by, so each error
// keeps its classic number and says what went wrong.
TEST(Error, EachErrorCarriesItsNumberAndADescription) {
    const struct {
        forms::Error error;
        int number;
        const wchar_t* mentions;
    } cases[] = {
        {forms::OverflowError(), 6, L""},
        {forms::OutOfMemoryError(), 7, L""},
        {forms::SubscriptError(), 9, L""},
        {forms::InternalError(), 51, L""},
        {forms::FileNotFoundError(), 53, L""},
        {forms::PathFileAccessError(), 75, L""},
        {forms::InvalidPictureError(), 481, L""},
        {forms::DllNotFoundError(L"links.dll"), 53, L"links.dll"},
        {forms::EntryPointError(L"fCreateShellLink"), 453, L"fCreateShellLink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.error.Number(), c.number);
        EXPECT_FALSE(c.error.Description().empty());
        EXPECT_NE(c.error.Description().find(c.mentions), std::wstring::npos);
        EXPECT_NE(std::string(c.error.what()).find(std::to_string(c.number)), std::string::npos);
    }
}

} // namespace
