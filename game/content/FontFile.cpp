#include "game/content/FontFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// A segment-to-delta map (format 4) as the rasteriser's binary search reads it: the search
// fields exactly as the format defines them, the last segment ending at U+FFFF, and every
// glyph list a segment points into inside the subtable.
void CheckSegmentMap(const FontBytes& font, size_t at, size_t length) {
    const size_t segments = font.U16(at + 6) / 2;
    if (segments == 0 || length < 16 + 8 * segments) font.Fail("its character map is cut short");
    size_t power = 1, log2 = 0;
    while (power * 2 <= segments) power *= 2, ++log2;
    if (font.U16(at + 8) != 2 * power || font.U16(at + 10) != log2 || font.U16(at + 12) != 2 * (segments - power))
        font.Fail("its character map's search fields are damaged");
    const size_t ends = at + 14, starts = ends + 2 * segments + 2, rangeOffsets = starts + 4 * segments;
    if (font.U16(ends + 2 * (segments - 1)) != 0xFFFF) font.Fail("its character map does not end at U+FFFF");
    for (size_t i = 0; i < segments; ++i) {
        const size_t first = font.U16(starts + 2 * i), last = font.U16(ends + 2 * i);
        const size_t offset = font.U16(rangeOffsets + 2 * i);
        if (first > last) font.Fail("a range of its character map runs backwards");
        if (offset != 0 && rangeOffsets + 2 * i + offset + 2 * (last - first) + 2 > at + length)
            font.Fail("a range of its character map points outside it");
    }
}

// Every subtable the rasteriser may pick (Unicode, or Windows Unicode) must be of a format it
// reads, whole; it stops the program on any other.
void CheckCharacterMap(const FontBytes& font, Table cmap) {
    const uint32_t encodings = font.U16(cmap.offset + 2);
    font.Need(cmap.offset + 4, 8 * size_t(encodings));
    for (uint32_t i = 0; i < encodings; ++i) {
        const size_t record = cmap.offset + 4 + 8 * size_t(i);
        const uint32_t platform = font.U16(record), encoding = font.U16(record + 2);
        const uint32_t subtable = font.U32(record + 4);
        if (subtable + 8u > cmap.length) font.Fail("its character map points outside its 'cmap' table");
        const size_t at = cmap.offset + subtable;
        const uint32_t format = font.U16(at);
        // Formats 0, 4 and 6 state their length in 16 bits at +2; 12 and 13 in 32 bits at +4.
        const size_t length = format >= 8 ? font.U32(at + 4) : font.U16(at + 2);
        if (subtable + length > cmap.length) font.Fail("its character map runs past its 'cmap' table");
        const bool picked = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!picked) continue;
        if (format == 4) {
            CheckSegmentMap(font, at, length);
        } else if (format == 6) {
            if (length < 10 + 2 * size_t(font.U16(at + 8))) font.Fail("its character map is cut short");
        } else if (format == 12 || format == 13) {
            if (length < 16 || (length - 16) / 12 < font.U32(at + 12)) font.Fail("its character map is cut short");
        } else if (format != 0) {
            font.Fail("its character map is of a format the game cannot read (" + std::to_string(format) + ")");
        }
    }
}

// One glyph's outline, as the rasteriser walks it: a simple glyph's contour ends, instructions,
// flags (with repeats) and coordinates must all fit in the glyph's bytes; a composite's parts
// must be whole, placed by offsets (the only kind it reads) and name glyphs that exist.
void CheckOutline(const FontBytes& font, size_t at, size_t length, size_t glyphs, int unitsPerEm,
                  std::vector<size_t>& parts) {
    const auto fail = [&font] { font.Fail("a glyph outline of it is damaged or cut short"); };
    if (length < 10) fail();
    const size_t end = at + length;
    const int contours = int16_t(font.U16(at));
    // The glyph's box sizes the bitmap the rasteriser allocates for it: never inside out, and
    // no larger than a few ems (real glyphs stay within about one).
    const int xMin = int16_t(font.U16(at + 2)), yMin = int16_t(font.U16(at + 4));
    const int xMax = int16_t(font.U16(at + 6)), yMax = int16_t(font.U16(at + 8));
    if (xMin > xMax || yMin > yMax || xMax - xMin > 4 * unitsPerEm || yMax - yMin > 4 * unitsPerEm)
        font.Fail("a glyph of it has a box inside out or larger than four ems");
    if (contours > 0) {
        size_t p = at + 10 + 2 * size_t(contours);
        if (p + 2 > end) fail();
        const size_t points = size_t(font.U16(p - 2)) + 1;
        p += 2 + font.U16(p);
        size_t coordinateBytes = 0;
        unsigned lastFlag = 0;
        for (size_t point = 0; point < points;) {
            if (p >= end) fail();
            const unsigned flag = font.U16(p - 1) & 0xFF;
            ++p;
            size_t times = 1;
            if (flag & 8) {
                if (p >= end) fail();
                times += font.U16(p - 1) & 0xFF;
                ++p;
            }
            const size_t bytes = (flag & 2 ? 1 : flag & 16 ? 0 : 2) + (flag & 4 ? 1 : flag & 32 ? 0 : 2);
            coordinateBytes += bytes * times;
            point += times;
            if (point >= points) lastFlag = flag;
        }
        if (p + coordinateBytes > end) fail();
        // A last contour of one point off the curve makes the rasteriser look one point past
        // the outline for the next.
        const size_t before = contours > 1 ? size_t(font.U16(at + 10 + 2 * size_t(contours - 2))) + 1 : 0;
        if (points - before == 1 && !(lastFlag & 1)) fail();
    } else if (contours < 0) {
        size_t p = at + 10;
        for (bool more = true; more;) {
            if (p + 4 > end) fail();
            const unsigned flags = font.U16(p), part = font.U16(p + 2);
            if (!(flags & 2) || part >= glyphs) fail();
            p += 4 + (flags & 1 ? 4 : 2) + (flags & 8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
            if (p > end) fail();
            parts.push_back(part);
            more = flags & 0x20;
        }
    }
}

constexpr int kDeepestNesting = 8;

// How deep the parts of a glyph nest, looked at no deeper than just past the limit (so a cycle
// ends the search too).
int NestingDepth(const std::vector<std::vector<size_t>>& parts, size_t glyph, int level, std::vector<int>& depth) {
    if (depth[glyph] >= 0) return depth[glyph];
    if (level > kDeepestNesting) return kDeepestNesting + 1;
    int deepest = 0;
    for (const size_t part : parts[glyph]) deepest = std::max(deepest, 1 + NestingDepth(parts, part, level + 1, depth));
    if (deepest <= kDeepestNesting) depth[glyph] = deepest;
    return deepest;
}

void CheckGlyphLocations(const FontBytes& font) {
    const Table head = font.Require("head", 54);
    const Table maxp = font.Require("maxp", 6);
    const Table loca = font.Require("loca", 0);
    const Table glyf = font.Require("glyf", 0);
    const Table hhea = font.Require("hhea", 36);
    const Table hmtx = font.Require("hmtx", 0);
    const uint32_t unitsPerEm = font.U16(head.offset + 18);  // every size is scaled by it
    if (unitsPerEm < 16 || unitsPerEm > 16384) font.Fail("its units per em must be from 16 to 16384");
    const bool longOffsets = font.U16(head.offset + 50) != 0;
    const size_t glyphs = font.U16(maxp.offset + 4);
    const size_t entry = longOffsets ? 4 : 2;
    if (loca.length < (glyphs + 1) * entry) font.Fail("its 'loca' table is cut short");
    std::vector<size_t> starts(glyphs + 1);
    for (size_t g = 0; g <= glyphs; ++g) {
        starts[g] = longOffsets ? font.U32(loca.offset + g * 4) : 2 * size_t(font.U16(loca.offset + g * 2));
        if ((g > 0 && starts[g] < starts[g - 1]) || starts[g] > glyf.length)
            font.Fail("a glyph of it lies outside its 'glyf' table");
    }
    // A composite made of composites is drawn by recursion: the nesting must end, and soon.
    std::vector<std::vector<size_t>> parts(glyphs);
    for (size_t g = 0; g < glyphs; ++g)
        if (starts[g + 1] > starts[g])
            CheckOutline(font, glyf.offset + starts[g], starts[g + 1] - starts[g], glyphs, int(unitsPerEm), parts[g]);
    std::vector<int> depth(glyphs, -1);  // -1 not yet known
    for (size_t g = 0; g < glyphs; ++g)
        if (NestingDepth(parts, g, 0, depth) > kDeepestNesting)
            font.Fail("a glyph of it is built of parts nested too deep, or of itself");
    // Glyphs past the last full metric keep only their bearing, two bytes each.
    const size_t metrics = font.U16(hhea.offset + 34);
    if (metrics == 0 || metrics > glyphs || hmtx.length < 4 * metrics + 2 * (glyphs - metrics))
        font.Fail("its 'hmtx' table is cut short");
}
}  // namespace

std::vector<unsigned char> FontFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read (the game's font ships in content/fonts/)");
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Check(bytes, shownName);
    return bytes;
}

int FontFile::GlyphCount(const std::vector<unsigned char>& checkedBytes) {
    const FontBytes font(checkedBytes, "the font");
    return int(font.U16(font.Require("maxp", 6).offset + 4));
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
