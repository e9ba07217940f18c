// SPDX-License-Identifier: MIT
// Reading pictures: the direct PNG reader against SDL_image, damaged files, and sheets read ahead on threads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What SDL_image makes of a file, as RGBA rows, quantised the way a 16-bit texture is stored.
std::vector<uint8_t> referencePixels(const std::string& path, PixelFormat format, int* w, int* h) {
    // Gives an empty vector when the file can't be loaded and leaves w and h as they were;
    // expectSameAsSdl checks for that before comparing anything.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint8_t> px(size_t(s->w) * size_t(s->h) * 4);
    // Copied a row at a time, since a surface's pitch may be wider than its w * 4 bytes of pixels
    // and the result must have no gaps.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    // Each channel goes to the nearest of 16 levels and is spread back over 0..255: 100 gives
    // (1500 + 127) / 255 = 6, stored as 6 * 17 = 102. Without this step a 4444 texture could not
    // match byte for byte.
    if (format == PixelFormat::RGBA4444)
        for (auto& c : px) c = uint8_t(((unsigned(c) * 15 + 127) / 255) * 17);
    return px;
}

// A picture with every alpha level and a colour ramp, saved from a surface of `sdlFormat` (RGBA, RGB or
// palette), so the file takes that kind.
std::string writeFixture(const fs::path& dir, const std::string& name, Uint32 sdlFormat) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 12);
            p[2] = uint8_t((x * y) & 0xFF);
            // Alpha wraps at 256, so it varies along rows and columns alike: x = 12, y = 1 gives
            // 257, kept as 1. Red and green stay below 256 at this size (at most 252 and 240).
            p[3] = uint8_t((x * 21 + y * 5) & 0xFF);
        }
    // For RGBA the surface is saved as it is, so `out` may be `s` itself; the check before freeing
    // keeps it from being freed twice.
    SDL_Surface* out = sdlFormat == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, sdlFormat, 0);
    const std::string path = (dir / name).string();
    EXPECT_EQ(IMG_SavePNG(out, path.c_str()), 0) << IMG_GetError();
    if (out != s) SDL_FreeSurface(out);
    SDL_FreeSurface(s);
    return path;
}

// Gives each test a scratch folder and a record of what was logged. The resource root, the log
// sink and the texture cache outlive a test, so TearDown puts them back or empties them for the
// next one.
class TextureLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        mDir = fs::temp_directory_path() / ("texture_load_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
        mOldRoot = FileUtils::getInstance().getResourceRoot();
        setLogSink([this](LogLevel, const std::string& m) { mLogs.push_back(m); });
    }
    void TearDown() override {
        // The sink holds `this` and writes to mLogs, so it must be gone before the fixture is
        // destroyed.
        setLogSink(nullptr);
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setResourceRoot(mOldRoot);
        std::error_code ec;
        // With an error code passed in, a folder that can't be removed doesn't throw out of
        // TearDown.
        fs::remove_all(mDir, ec);
    }
    // A failed ASSERT leaves only this helper, so the calling loop still goes on to the next file
    // and format.
    void expectSameAsSdl(const std::string& path, PixelFormat format) {
        int w = 0, h = 0;
        const std::vector<uint8_t> want = referencePixels(path, format, &w, &h);
        ASSERT_FALSE(want.empty()) << path;
        Ptr<Texture2D> t = Texture2D::createFromFile(path, format);
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(t->getPixelsWide(), w);
        EXPECT_EQ(t->getPixelsHigh(), h);
        EXPECT_TRUE(t->getPixels() == want) << path << (format == PixelFormat::RGBA4444 ? " 4444" : " 8888");
    }
    fs::path mDir;
    std::string mOldRoot;
    // Every message in the order it came, whatever its level.
    std::vector<std::string> mLogs;
};

TEST_F(TextureLoadTest, EveryKindOfPngReadsAsSdlImageReadsIt) {
    const std::vector<std::string> files = {
        writeFixture(mDir, "rgba.png", SDL_PIXELFORMAT_RGBA32),
        writeFixture(mDir, "rgb.png", SDL_PIXELFORMAT_RGB24),
        writeFixture(mDir, "palette.png", SDL_PIXELFORMAT_INDEX8),
        std::string(OS_TEST_RESOURCES) + "/elements/elements_7.png",  // a real sheet
        std::string(OS_TEST_RESOURCES) + "/elements/character.png",
    };
    for (const std::string& f : files)
        for (PixelFormat format : {PixelFormat::RGBA8888, PixelFormat::RGBA4444}) expectSameAsSdl(f, format);
    EXPECT_TRUE(mLogs.empty());
}

// `png` with its header's size set to w x h and the header's check sum made good again.
std::string withHeaderSize(std::string png, uint32_t w, uint32_t h) {
    // Writes the highest byte first, as PNG stores its numbers: 16384 becomes 00 00 40 00.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // Width and height follow the 8-byte signature and the header chunk's 4-byte length and 4-byte
    // type, hence 16 and 20. `png` must hold at least the 33 bytes up to the end of the check sum.
    put32(16, w);
    put32(20, h);
    uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data, 17 bytes from offset 12
    for (size_t i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    return png;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Damaged files, hostile headers (refused before anything is allocated) and other kinds of picture.
TEST_F(TextureLoadTest, DamagedPicturesFailWithOneLineNamingTheFile) {
    const std::string bytes = bytesOf(writeFixture(mDir, "good.png", SDL_PIXELFORMAT_RGBA32));
    const std::string palette = bytesOf(writeFixture(mDir, "small-palette.png", SDL_PIXELFORMAT_INDEX8));
    struct Case {
        const char* name;
        std::string content;
        // Left empty, it matches any message, as find("") gives 0 and not npos.
        const char* says = "";
    };
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x55);  // inside the picture's data
    // The resized headers carry a correct check sum, so a mismatch there can't be what refuses
    // them. 4097 is one past the bound; the 4096-wide picture below the loop shows the bound
    // itself is allowed.
    const Case cases[] = {
        {"cut.png", bytes.substr(0, bytes.size() / 2)},
        {"header-only.png", bytes.substr(0, 40)},
        {"flipped.png", flipped},
        {"not-a-picture.png", "hello"},
        {"empty.png", ""},
        {"huge.png", withHeaderSize(bytes.substr(0, 142), 16384, 16384), "larger than 4096 a side"},
        {"wide.png", withHeaderSize(bytes, 4097, 21), "larger than 4096 a side"},
        {"huge-palette.png", withHeaderSize(palette, 16384, 16384), "larger than 4096 a side"},
        {"drawing.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>",
         "not a PNG picture"},
    };
    for (const Case& c : cases) {
        const std::string path = (mDir / c.name).string();
        // The temporary stream closes at the end of this statement, so the whole content is on
        // disk before the read below.
        std::ofstream(path, std::ios::binary) << c.content;
        mLogs.clear();
        EXPECT_FALSE(Texture2D::createFromFile(path, PixelFormat::RGBA4444)) << c.name;
        // Has to be an ASSERT: the checks after it index mLogs[0].
        ASSERT_EQ(mLogs.size(), 1u) << c.name;
        EXPECT_NE(mLogs[0].find(path), std::string::npos) << mLogs[0];
        EXPECT_NE(mLogs[0].find(c.says), std::string::npos) << mLogs[0];
        EXPECT_EQ(mLogs[0].find('\n'), std::string::npos) << mLogs[0];
    }
    // At the bound a picture still reads.
    const std::string edge = (mDir / "edge.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4096, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, edge.c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_TRUE(Texture2D::createFromFile(edge, PixelFormat::RGBA8888));
}

TEST_F(TextureLoadTest, PrefetchedSheetsAreTheSameTexturesInListOrder) {
    FileUtils::getInstance().setResourceRoot(mDir.string());
    const std::string sheet = std::string(OS_TEST_RESOURCES) + "/elements/";
    for (const char* f : {"elements_3.png", "elements_7.png", "character.png"})
        fs::copy_file(sheet + f, mDir / f);
    std::ofstream(mDir / "broken.png") << "not a picture";
    // Six names for three textures: one file is broken, one is absent and elements_3.png comes
    // twice, so failures and repeats are covered along with the order.
    const std::vector<std::string> names = {"elements_3.png", "broken.png",    "missing.png",
                                            "elements_7.png", "character.png", "elements_3.png"};
    auto& cache = TextureCache::getInstance();

    // Read one at a time: the reference.
    std::vector<std::vector<uint8_t>> want;
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    cache.addImages(names);
    // Copied because mLogs is cleared for each prefetch round; the rounds must log the same lines
    // in the same order.
    const std::vector<std::string> plainLogs = mLogs;
    for (const char* n : {"elements_3.png", "elements_7.png", "character.png"}) {
        Texture2D* t = cache.textureForKey(n);
        ASSERT_TRUE(t) << n;
        want.push_back(t->getPixels());
        const Texture2D::TileMask& mask = t->getTileMask();
        EXPECT_EQ(size_t(mask.cols) * size_t(mask.rows), mask.visible.size());
    }

    // A prefetch in another format is not taken; one in the sheets' format is; both give the same outcome.
    for (PixelFormat ahead : {PixelFormat::RGBA8888, PixelFormat::RGBA4444}) {
        // Emptied first, so that addImages has to make the textures again and can't just find
        // those of the reference run.
        cache.removeAllTextures();
        mLogs.clear();
        cache.prefetchImages(names, ahead);
        EXPECT_TRUE(mLogs.empty()) << "problems are reported when the pictures are taken, in their turn";
        cache.addImages(names);
        EXPECT_EQ(mLogs, plainLogs);
        uint64_t lastId = 0;
        int i = 0;
        for (const char* n : {"elements_3.png", "elements_7.png", "character.png"}) {
            Texture2D* t = cache.textureForKey(n);
            ASSERT_TRUE(t) << n;
            // Ids must rise strictly along the list, so textures made in the order the threads
            // finish would fail here.
            EXPECT_GT(t->getId(), lastId) << n << " made out of list order";
            lastId = t->getId();
            EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGBA4444);
            EXPECT_TRUE(t->getPixels() == want[size_t(i++)]) << n;
            // The mask made on the reading thread is the one a first draw would make.
            Ptr<Texture2D> fresh =
                Texture2D::createFromPixels(t->getPixels(), t->getPixelsWide(), t->getPixelsHigh());
            EXPECT_EQ(t->getTileMask().visible, fresh->getTileMask().visible) << n;
        }
        EXPECT_EQ(cache.count(), 3u);
    }
    // The default format is shared by the whole process and TearDown doesn't reset it. The last
    // check below also relies on it.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);

    // Forgetting everything while a prefetch is still reading stops it; nothing of it comes back.
    cache.removeAllTextures();
    // Same format as the default now set, so a leftover result couldn't be passed over merely for
    // its format.
    cache.prefetchImages(names, PixelFormat::RGBA8888);
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    // The cache must still load normally after a prefetch was dropped.
    EXPECT_TRUE(cache.addImage("elements_7.png"));
    EXPECT_EQ(cache.textureForKey("elements_7.png")->getPixelFormat(), PixelFormat::RGBA8888);
}

}  // namespace
