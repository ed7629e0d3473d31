// Link files as the byte writer lays them out, read back by an independent
// reader (Debian's lnkinfo) where the tests run natively.
#include "linklib/ShellLinkFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using linklib::ShellLinkFields;
using linklib::ShellLinkFileBytes;
namespace fs = std::filesystem;

#ifndef _WIN32
// Encodes one UTF-16 unit at a time, so the text must hold no surrogate pairs; the names in these
// tests have none. For example U+2615 becomes the three bytes E2 98 95.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t ch : text) {
        const auto code = static_cast<std::uint32_t>(ch);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
#endif

// Fills the fields that the rows share with fixed values, which the test then looks for in the
// report. The blank at the end of the arguments is deliberate: it must survive the way through the
// file.
ShellLinkFields FieldsFor(const std::u16string& target, const std::string& ansiTarget, const std::u16string& folder) {
    ShellLinkFields fields;
    fields.targetPath = target;
    fields.targetPathAnsi = ansiTarget;
    fields.workingFolder = folder;
    fields.arguments = u"/S /F /T3:1200 ";
    fields.iconPath = target;
    fields.fileAttributes = 0x20;
    fields.fileSize = 123456;
    fields.driveType = 3;
    fields.driveSerialNumber = 0x1234ABCD;
    fields.volumeLabelAnsi = "Zentrova";
    return fields;
}

#ifndef _WIN32
// lnkinfo's report as "name: value" pairs.
std::map<std::string, std::string> Lnkinfo(const std::vector<std::uint8_t>& bytes) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    const fs::path file = fs::temp_directory_path() / ("zentrova-link-" + std::to_string(::getpid()) + ".lnk");
    {
        // The inner block closes the stream, so the bytes are on file before lnkinfo opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::map<std::string, std::string> fields;
    FILE* pipe = ::popen(("lnkinfo '" + file.string() + "' 2>&1").c_str(), "r");
    // Without a pipe the map stays empty, and the caller's check of "(exit)" fails.
    if (!pipe) return fields;
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    // pclose waits for the reader to end, so the file can be removed after it. A status of 0 means
    // a normal exit with code 0.
    fields["(exit)"] = std::to_string(::pclose(pipe));
    fs::remove(file);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // A name and its value are parted by tabs, a colon and a blank. Lines without that
        // separator, such as headings, are passed over.
        const auto colon = line.find("\t: ");
        if (colon == std::string::npos) continue;
        const auto first = line.find_first_not_of('\t');
        // The search runs backwards from the separator and drops the tabs that pad the name. The
        // value is taken to the end of the line, so its closing blanks stay.
        const auto last = line.find_last_not_of('\t', colon);
        fields[line.substr(first, last - first + 1)] = line.substr(colon + 3);
    }
    return fields;
}
#endif

TEST(ShellLinkFile, AnIndependentReaderFindsTheTargetFolderArgumentsAndVolume) {
#ifdef _WIN32
    GTEST_SKIP() << "lnkinfo reads the files where the tests run natively; under Wine the link library's tests read them";
#else
    struct Case {
        const char* name;
        ShellLinkFields fields;
    };
    std::u16string longFolder = u"C:\\";
    while (longFolder.size() < 240) longFolder += u"a long folder\\";
    // The loop stops at 3 + 17 * 14 = 241 characters, and the cut to 240 takes off the closing
    // backslash. With the file name's 13 characters the target has 253, under the 260 of MAX_PATH.
    longFolder.resize(240);
    const Case cases[] = {
        {"plain", FieldsFor(u"C:\\Tools\\Zentrova.exe", "C:\\Tools\\Zentrova.exe", u"C:\\Tools")},
        {"Japanese, with a short ANSI form",
         FieldsFor(u"C:\\x\\ロゴ フォルダ\\ロゴ.exe", "C:\\x\\_~1\\_~2.EXE", u"C:\\x\\ロゴ フォルダ")},
        {"outside every ANSI code page", FieldsFor(u"D:\\café ☕\\☕.exe", "D:\\CAF~1\\_~1.EXE", u"D:\\café ☕")},
        {"a drive root", FieldsFor(u"C:\\Zentrova.exe", "C:\\Zentrova.exe", u"C:\\")},
        {"near the path limit", FieldsFor(longFolder + u"\\Zentrova.exe", Utf8(longFolder) + "\\Zentrova.exe", longFolder)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto bytes = ShellLinkFileBytes(test.fields);
        // Stops here when no bytes came back, because the next line dereferences the result.
        ASSERT_TRUE(bytes);
        // Not const, since the subscript adds an empty text for a name that the report lacks; such
        // a name then fails its comparison.
        auto read = Lnkinfo(*bytes);
        ASSERT_EQ(read["(exit)"], "0");
        EXPECT_EQ(read["Local path"], Utf8(test.fields.targetPath));
        EXPECT_EQ(read["Working directory"], Utf8(test.fields.workingFolder));
        EXPECT_EQ(read["Command line arguments"], "/S /F /T3:1200 ");
        EXPECT_EQ(read["Icon location"], Utf8(test.fields.iconPath));
        EXPECT_EQ(read["File size"], "123456 bytes");
        EXPECT_EQ(read["Drive type"], "Fixed (3)");
        EXPECT_EQ(read["Drive serial number"], "0x1234abcd");
        EXPECT_EQ(read["Volume label"], "Zentrova");
    }
#endif
}

// 65535 is the largest count that 16 bits hold, so arguments of that length pass and one more
// character makes the writer return nothing.
TEST(ShellLinkFile, WhatTheLayoutCannotHoldIsRefused) {
    ShellLinkFields fields = FieldsFor(u"C:\\Tools\\Zentrova.exe", "C:\\Tools\\Zentrova.exe", u"C:\\Tools");
    fields.arguments.assign(65535, u'x');
    EXPECT_TRUE(ShellLinkFileBytes(fields)) << "the longest string the layout counts";
    fields.arguments += u'x';
    EXPECT_FALSE(ShellLinkFileBytes(fields));
    fields = FieldsFor(u"", "", u"C:\\Tools");
    EXPECT_FALSE(ShellLinkFileBytes(fields)) << "a shortcut needs a target";
}

} // namespace
