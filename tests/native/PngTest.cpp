// The PNG encoder's files read back by ImageMagick, an independent decoder
// that checks every CRC, the zlib stream and its Adler-32.
#include "demo/IconArt.h"
#include "demo/Png.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zentrova::demo::EncodePng;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The pixels as ImageMagick decodes the file: RGBA, 8 bits a channel.
std::vector<std::uint8_t> Decoded(const std::vector<std::uint8_t>& png, const fs::path& folder) {
    const fs::path in = folder / "in.png", out = folder / "out.rgba";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    fs::remove(out);
    const std::string command = "convert 'png:" + in.string() + "' -depth 8 'rgba:" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadFile(out);
}

struct Case {
    const char* name;
    std::uint32_t width, height;
    std::function<std::uint8_t(std::size_t)> byte;    // the value of each byte of the pixels
};

TEST(Png, ImageMagickReadsBackEveryPixel) {
    const fs::path folder = fs::temp_directory_path() / ("zentrova-png-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::mt19937 random(19);
    std::vector<std::uint8_t> noise(300 * 200 * 4);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    const Case cases[] = {
        {"one pixel", 1, 1, [](std::size_t i) { return static_cast<std::uint8_t>(0x40 + i); }},
        {"all zero, long runs", 256, 256, [](std::size_t) { return std::uint8_t{0}; }},
        {"noise, nothing to match", 300, 200, [&](std::size_t i) { return noise[i]; }},
        {"rows that repeat", 128, 128, [&](std::size_t i) { return noise[i % 4096]; }},
        {"gradients", 97, 61, [](std::size_t i) { return static_cast<std::uint8_t>((i / 4) * (1 + i % 4)); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(test.width) * test.height * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = test.byte(i);
        const std::vector<std::uint8_t> decoded = Decoded(EncodePng(test.width, test.height, pixels), folder);
        EXPECT_EQ(decoded.size(), pixels.size());
        EXPECT_TRUE(decoded == pixels);
    }

    // The icon's largest image, compressed to a fraction of its pixels.
    const std::vector<std::uint8_t> icon = zentrova::demo::DrawProgramIcon(256);
    const std::vector<std::uint8_t> png = EncodePng(256, 256, icon);
    EXPECT_LT(png.size(), icon.size() / 8);
    std::vector<std::uint8_t> decoded = Decoded(png, folder);
    // A decoder may give fully transparent pixels any colour.
    ASSERT_EQ(decoded.size(), icon.size());
    for (std::size_t i = 0; i < icon.size(); i += 4)
        if (icon[i + 3] == 0) std::fill_n(decoded.begin() + static_cast<std::ptrdiff_t>(i), 3, 0);
    EXPECT_TRUE(decoded == icon);
    fs::remove_all(folder);
}

} // namespace
