#include "game/content/FontFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include "game/content/ContentReader.h"

namespace rv {

namespace {
constexpr size_t kLargestFont = 64u << 20;

struct Table {
    size_t offset = 0, length = 0;
};

class FontBytes {
public:
    FontBytes(const std::vector<unsigned char>& bytes, const std::string& shownName)
        : bytes_(bytes), shown_(shownName) {}

    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(shown_ + ": " + problem); }

    uint32_t U16(size_t at) const {
        Need(at, 2);
        return uint32_t(bytes_[at]) << 8 | bytes_[at + 1];
    }
    uint32_t U32(size_t at) const {
        Need(at, 4);
        return U16(at) << 16 | U16(at + 2);
    }
    void Need(size_t at, size_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at)
            Fail("is cut short or damaged (not a whole TrueType font)");
    }

    // The table of this tag from the directory, or nothing; its bytes lie inside the file.
    std::optional<Table> Find(const char* tag) const {
        const uint32_t wanted = uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 |
                                uint32_t(uint8_t(tag[2])) << 8 | uint8_t(tag[3]);
        const uint32_t tables = U16(4);
        for (uint32_t i = 0; i < tables; ++i) {
            const size_t entry = 12 + 16 * size_t(i);
            if (U32(entry) != wanted) continue;
            const Table table{U32(entry + 8), U32(entry + 12)};
            Need(table.offset, table.length);
            return table;
        }
        return std::nullopt;
    }
    Table Require(const char* tag, size_t leastLength) const {
        const std::optional<Table> table = Find(tag);
        if (!table) Fail(std::string("has no '") + tag + "' table (not a TrueType font with outlines)");
        if (table->length < leastLength) Fail(std::string("its '") + tag + "' table is cut short");
        return *table;
    }

private:
    const std::vector<unsigned char>& bytes_;
    const std::string& shown_;
};

void CheckCharacterMap(const FontBytes& font, Table cmap) {
    const uint32_t encodings = font.U16(cmap.offset + 2);
    font.Need(cmap.offset + 4, 8 * size_t(encodings));
    for (uint32_t i = 0; i < encodings; ++i) {
        const uint32_t subtable = font.U32(cmap.offset + 4 + 8 * size_t(i) + 4);
        if (subtable + 4u > cmap.length) font.Fail("its character map points outside its 'cmap' table");
        const uint32_t format = font.U16(cmap.offset + subtable);
        // Formats 0, 4 and 6 state their length in 16 bits at +2; 12 and 13 in 32 bits at +4.
        const size_t length = format >= 8 ? font.U32(cmap.offset + subtable + 4) : font.U16(cmap.offset + subtable + 2);
        if (subtable + length > cmap.length) font.Fail("its character map runs past its 'cmap' table");
    }
}

void CheckGlyphLocations(const FontBytes& font) {
    const Table head = font.Require("head", 54);
    const Table maxp = font.Require("maxp", 6);
    const Table loca = font.Require("loca", 0);
    const Table glyf = font.Require("glyf", 0);
    const Table hhea = font.Require("hhea", 36);
    const Table hmtx = font.Require("hmtx", 0);
    const bool longOffsets = font.U16(head.offset + 50) != 0;
    const size_t glyphs = font.U16(maxp.offset + 4);
    const size_t entry = longOffsets ? 4 : 2;
    if (loca.length < (glyphs + 1) * entry) font.Fail("its 'loca' table is cut short");
    size_t previous = 0;
    for (size_t g = 0; g <= glyphs; ++g) {
        const size_t at = longOffsets ? font.U32(loca.offset + g * 4) : 2 * size_t(font.U16(loca.offset + g * 2));
        if (at < previous || at > glyf.length) font.Fail("a glyph of it lies outside its 'glyf' table");
        previous = at;
    }
    const size_t metrics = font.U16(hhea.offset + 34);
    if (metrics == 0 || hmtx.length < 4 * metrics) font.Fail("its 'hmtx' table is cut short");
}
}  // namespace

std::vector<unsigned char> FontFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read (the game's font ships in content/fonts/)");
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Check(bytes, shownName);
    return bytes;
}

void FontFile::Check(const std::vector<unsigned char>& bytes, const std::string& shownName) {
    const FontBytes font(bytes, shownName);
    if (bytes.empty()) font.Fail("is empty");
    if (bytes.size() > kLargestFont) font.Fail("is larger than 64 MB");
    const uint32_t version = font.U32(0);
    if (version != 0x00010000u && version != 0x74727565u)  // 1.0 or 'true'
        font.Fail("is not a TrueType font (a .ttf with glyph outlines)");
    const size_t tables = font.U16(4);
    font.Need(12, 16 * tables);
    for (size_t i = 0; i < tables; ++i) font.Need(font.U32(12 + 16 * i + 8), font.U32(12 + 16 * i + 12));
    CheckCharacterMap(font, font.Require("cmap", 4));
    CheckGlyphLocations(font);
}

}  // namespace rv
