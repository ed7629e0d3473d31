// The zlib streams read back by Python's zlib, an independent inflater that
// checks every code, distance and the Adler-32.
#include "demo/Deflate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zentrova::demo::ZlibCompress;

std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& stream, const fs::path& folder) {
    const fs::path in = folder / "in.zlib", out = folder / "out.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    // Removes the output of the case before, so that a failed run can't pass on old bytes.
    fs::remove(out);
    // The paths go in as arguments within single quotes, so the temporary folder's path must not
    // contain one itself.
    const std::string command = "python3 -c 'import sys, zlib; open(sys.argv[2], \"wb\").write(zlib.decompress("
                                "open(sys.argv[1], \"rb\").read()))' '" +
                                in.string() + "' '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(out, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Deflate, PythonsZlibInflatesEveryStreamToItsBytes) {
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("zentrova-deflate-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(19);
    std::vector<std::uint8_t> noise(40000);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    // The period may not exceed the 40000 bytes of noise, which are indexed by i % period.
    const auto repeated = [&](std::size_t period, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = noise[i % period];
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one byte", {0xFF}},
        {"two bytes, too short to match", {7, 7}},
        {"every byte value, the literals of both code lengths", [] {
             std::vector<std::uint8_t> bytes;
             // 7 is odd, so 256 steps pass through each byte value once; 512 steps give each value
             // twice.
             for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
             return bytes;
         }()},
        {"a run far longer than the longest match", std::vector<std::uint8_t>(100000, 0xAB)},
        {"noise, nothing to match", noise},
        // A block of noise that comes back exactly 32768 bytes later, the
        // farthest a match may reach, and one that comes back a byte too far.
        {"repeats at the window's edge", repeated(32768, 70000)},
        {"repeats a byte past the window", repeated(32769, 70000)},
        {"matches of every length", [&] {
             std::vector<std::uint8_t> bytes;
             // Deflate's matches run from 3 to 258 bytes, so the last two prefixes go past the
             // longest one.
             for (std::size_t length = 3; length <= 260; ++length) {
                 bytes.insert(bytes.end(), noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(length));
                 bytes.push_back(static_cast<std::uint8_t>(length));
             }
             return bytes;
         }()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<std::uint8_t> stream = ZlibCompress(test.bytes);
        EXPECT_TRUE(Inflated(stream, folder) == test.bytes);
    }
    // The first 32768 bytes are noise that hardly shrinks, and the other 37232 repeat it. The
    // limit therefore leaves about 7200 bytes for the matches and fails if the farthest distance
    // is not used.
    EXPECT_LT(ZlibCompress(repeated(32768, 70000)).size(), 40000u) << "the repeat is found";
    // At 258 bytes a match, 100000 zeros need about 388 matches, so the limit allows some 20 bits
    // for each.
    EXPECT_LT(ZlibCompress(std::vector<std::uint8_t>(100000, 0)).size(), 1000u);
    fs::remove_all(folder);
}

} // namespace
