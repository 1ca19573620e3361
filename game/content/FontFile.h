#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rv {

// The game's TrueType font, read and checked before anything parses its glyphs: the table
// directory and every table the text atlas reads must lie inside the file, and every glyph's
// outline inside the glyph table, so an empty, cut or damaged font is a content error naming
// the file rather than a crash in the rasteriser.
class FontFile {
public:
    // Throws ContentError naming shownName when the file cannot be read or fails a check.
    static std::vector<unsigned char> Read(const std::filesystem::path& file, const std::string& shownName);
    static void Check(const std::vector<unsigned char>& bytes, const std::string& shownName);
    // The number of glyphs of a checked font. A character map may name a glyph past them, which
    // the rasteriser would read beyond the metrics for; such a glyph is drawn as glyph 0.
    static int GlyphCount(const std::vector<unsigned char>& checkedBytes);
};

}  // namespace rv
