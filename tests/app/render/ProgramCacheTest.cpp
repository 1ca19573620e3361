// The program cache may only ever save the compile: a program linked from a stored binary must
// draw as the one compiled from its sources did, and a file that is damaged, made for other
// sources or refused by the driver must leave the program compiled as before and stored again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/render/GlShader.h"
#include "app/render/ProgramCache.h"
#include "tests/app/render/GlContext.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Needs no vertex buffer: the indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
// one triangle that covers the whole view.
constexpr const char* kVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
})";
constexpr const char* kFlat = R"(#version 300 es
precision mediump float;
uniform vec4 uColour;
out vec4 outColour;
void main() { outColour = uColour; })";
// Another program, whose file can stand in for the first's.
constexpr const char* kFlatHalf = R"(#version 300 es
precision mediump float;
uniform vec4 uColour;
out vec4 outColour;
void main() { outColour = uColour * 0.5; })";

// What the whole window shows when `shader` draws with the colour (0.2, 0.6, 1.0).
glm::ivec4 Drawn(test::GlContext& gl, const GlShader& shader) {
    gl.Clear();
    shader.Use();
    glUniform4f(shader.Uniform("uColour"), 0.2f, 0.6f, 1.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The triangle covers every pixel in one colour, so the centre stands for them all.
    return gl.Pixel(gl.Size().x / 2, gl.Size().y / 2);
}

std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> files;
    // Iterating over a folder that does not exist would throw; here it counts as holding no files.
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before anything reads the file again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test its own context and empty folder. A failed assertion or a skip in SetUp keeps
// the test body from running, so the bodies can rely on a ready context and a driver that offers
// at least one binary format.
class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "the driver gives out no program binaries (is Mesa's shader cache off?)";
    }
    // The file of kFlat, stored by a first start.
    fs::path StoreFlat() {
        // The shader is never handed the cache: a GlShader built while a ProgramCache lives goes
        // through it, so the cache has to be made first. The file is there as soon as the shader
        // is built, before either goes away.
        ProgramCache cache(dir.Path());
        GlShader shader(kVertex, kFlat);
        EXPECT_EQ(cache.Loaded(), 0);
        const std::vector<fs::path> files = Files(dir.Path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files.front();
    }

    test::GlContext gl{{16, 16}};
    test::TempFolder dir;
};

TEST_F(ProgramCacheTest, LinksAProgramFromTheBinaryAnEarlierStartStored) {
    glm::ivec4 compiled;
    {
        ProgramCache first(dir.Path());
        GlShader shader(kVertex, kFlat);
        EXPECT_EQ(first.Loaded(), 0) << "nothing was stored yet";
        compiled = Drawn(gl, shader);
    }
    // 0.2 and 0.6 of 255 are 51 and 153.
    EXPECT_EQ(compiled, glm::ivec4(51, 153, 255, 255));
    ASSERT_EQ(Files(dir.Path()).size(), 1u) << "the first start stores what it compiled";

    ProgramCache second(dir.Path());
    GlShader again(kVertex, kFlat);
    EXPECT_EQ(second.Loaded(), 1);
    EXPECT_EQ(Drawn(gl, again), compiled);
    // Other sources are never served the stored program.
    GlShader half(kVertex, kFlatHalf);
    // The count stays at 1, so this program was compiled and not loaded.
    EXPECT_EQ(second.Loaded(), 1);
    // Half of 255 is 127.5, which the driver may round either way while the integer division gives
    // 127, hence the tolerance of 1.
    const glm::ivec4 halfDrawn = Drawn(gl, half);
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(halfDrawn[channel], compiled[channel] / 2, 1) << "channel " << channel;
}

// Each case runs four starts on one folder: store the program, store another beside it, spoil the
// first file and start again, then start once more to see that a good file has replaced the
// spoiled one.
TEST_F(ProgramCacheTest, CompilesAgainWhatItCannotTakeAndStoresItWhole) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& file, const std::string& otherProgramsFile)> spoil;
    };
    const std::vector<Case> cases = {
        {"cut short", [](const std::string& file, const std::string&) { return file.substr(0, file.size() / 2); }},
        {"empty", [](const std::string&, const std::string&) { return std::string(); }},
        {"not a program file", [](const std::string&, const std::string&) { return std::string("{\"LEVEL_V2\": 3}"); }},
        {"a byte of the binary changed",
         [](std::string file, const std::string&) {
             // An exclusive or with a value other than zero always changes the byte, whatever it
             // held.
             file[file.size() - 20] ^= 0x5a;
             return file;
         }},
        {"another program's file under its name", [](const std::string&, const std::string& other) { return other; }},
        {"a binary format the driver does not know",
         [](std::string file, const std::string&) {
             // The format word follows the key; the key ends with the fragment source.
             const size_t format = file.find(kFlat) + std::string(kFlat).size();
             file[format] ^= 0x7f;
             return file;
         }},
    };
    for (const Case& c : cases) {
        const fs::path file = StoreFlat();
        ASSERT_FALSE(file.empty());
        std::string other;
        {
            // The folder now gains a second file, and the one that is not ours belongs to the
            // other program.
            ProgramCache cache(dir.Path());
            GlShader half(kVertex, kFlatHalf);
            for (const fs::path& f : Files(dir.Path()))
                if (f != file) other = Read(f);
        }
        // The arguments are worked out before Write opens the file, so the old bytes are read
        // before they are truncated.
        Write(file, c.spoil(Read(file), other));
        {
            ProgramCache cache(dir.Path());
            GlShader shader(kVertex, kFlat);
            // The spoiled file must not count as loaded, and the picture below must still be
            // right, which shows that the program was compiled from its sources.
            EXPECT_EQ(cache.Loaded(), 0) << c.what;
            EXPECT_EQ(Drawn(gl, shader), glm::ivec4(51, 153, 255, 255)) << c.what;
        }
        ProgramCache next(dir.Path());
        GlShader stored(kVertex, kFlat);
        EXPECT_EQ(next.Loaded(), 1) << c.what << ": stored again after the refusal";
        // StoreFlat expects to load nothing and to find exactly one file, so the next case must
        // start with an empty folder.
        for (const fs::path& f : Files(dir.Path())) fs::remove(f);
    }
}

TEST_F(ProgramCacheTest, WithoutAFolderItStoresNothing) {
    // A default path turns the cache off, and shaders built while it lives still compile and draw.
    ProgramCache off{fs::path()};
    EXPECT_FALSE(off.On());
    GlShader shader(kVertex, kFlat);
    EXPECT_EQ(Drawn(gl, shader), glm::ivec4(51, 153, 255, 255));
    EXPECT_TRUE(Files(dir.Path()).empty());
}

}  // namespace
}  // namespace rv
