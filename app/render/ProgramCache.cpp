#include "app/render/ProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/DurableFile.h"

namespace rv {

namespace {
ProgramCache* instance = nullptr;

// A file starts so, and a file that does not is someone else's.
constexpr std::string_view kMagic = "railvex program binary 1\n";
// Far more than any of the game's programs takes: a longer file is not one of ours.
constexpr std::uintmax_t kLargestFile = 16u << 20;

std::string DriverString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// FNV-1a in hex: a name for a key that is the same in every build; the key itself is checked
// on load.
std::string HexHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

void PutWord(std::string& out, std::uint32_t word) { out.append(reinterpret_cast<const char*>(&word), sizeof word); }

// Reads a file's parts in order; any part that runs past the end fails the read.
class Parts {
public:
    explicit Parts(std::string_view bytes) : rest_(bytes) {}
    bool Text(std::string_view& text, size_t length) {
        if (length > rest_.size()) return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }
    bool Word(std::uint32_t& word) {
        std::string_view bytes;
        if (!Text(bytes, sizeof word)) return false;
        std::memcpy(&word, bytes.data(), sizeof word);
        return true;
    }
    bool Done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path dir) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats > 0) dir_ = std::move(dir);
    driver_ = DriverString(GL_VENDOR) + "\n" + DriverString(GL_RENDERER) + "\n" + DriverString(GL_VERSION);
    instance = this;
}

ProgramCache::~ProgramCache() {
    if (instance == this) instance = nullptr;
}

ProgramCache* ProgramCache::Instance() { return instance; }

std::filesystem::path ProgramCache::DefaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "railvex" / "programs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "railvex" / "programs";
    return {};
}

std::string ProgramCache::Key(std::string_view vertexSource, std::string_view fragmentSource) const {
    std::string key = driver_;
    key.append("\n\0", 2).append(vertexSource).append(1, '\0').append(fragmentSource);
    return key;
}

std::filesystem::path ProgramCache::FileFor(const std::string& key) const { return dir_ / (HexHash(key) + ".bin"); }

bool ProgramCache::Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) {
    if (!On()) return false;
    const std::string key = Key(vertexSource, fragmentSource);
    std::string bytes;
    if (!DurableFile::Read(FileFor(key), bytes, kLargestFile)) return false;
    Parts parts(bytes);
    std::string_view magic, storedKey, binary;
    std::uint32_t keyLength = 0, format = 0, binaryLength = 0;
    if (!parts.Text(magic, kMagic.size()) || magic != kMagic || !parts.Word(keyLength) ||
        !parts.Text(storedKey, keyLength) || storedKey != key || !parts.Word(format) || !parts.Word(binaryLength) ||
        !parts.Text(binary, binaryLength) || !parts.Done())
        return false;
    glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glGetError();  // what the driver said of the refused binary is not the next call's
        return false;
    }
    ++loaded_;
    return true;
}

void ProgramCache::Store(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const {
    if (!On()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;

    const std::string key = Key(vertexSource, fragmentSource);
    std::string bytes(kMagic);
    PutWord(bytes, std::uint32_t(key.size()));
    bytes += key;
    PutWord(bytes, format);
    PutWord(bytes, std::uint32_t(written));
    bytes.append(binary.data(), size_t(written));

    // Replaced whole, so that a game started at the same time never reads half a file.
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    DurableFile::Replace(FileFor(key), bytes);
}

}  // namespace rv
