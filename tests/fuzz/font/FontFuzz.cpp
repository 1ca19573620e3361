// The font: what the check lets through, the text atlas can lay out and rasterise. stb_truetype
// is compiled into this target so that the sanitizers see inside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "game/content/ContentReader.h"
#include "game/content/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    try {
        rv::FontFile::Check(bytes, "fonts/DejaVuSans-Bold.ttf");
    } catch (const rv::ContentError&) {
        return 0;
    }
    // What the atlas does with a font: metrics, then one glyph after another as a distance field.
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) return 0;
    const int glyphs = rv::FontFile::GlyphCount(bytes);
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, 40.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    for (const int codePoint : {int('A'), int('g'), int('0'), int('?'), 0x20AC}) {
        int index = stbtt_FindGlyphIndex(&font, codePoint);
        if (index < 0 || index >= glyphs) index = 0;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, 6, 128, 128.0f / 6, &w, &h, &xoff, &yoff);
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
    }
    return 0;
}
