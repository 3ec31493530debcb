/*
 * Bakes a TrueType file into one coverage atlas at a single size and answers metric questions by
 * scaling the baked numbers. Load fills the glyph tables, hands the atlas to the image registry
 * and only then marks the font loaded; before that, Find returns null and Advance falls back to a
 * fixed width. Measuring decodes the text one code point at a time and sums the advances, without
 * kerning. FontLibrary creates a font on the first request for it and keeps it even when loading
 * failed, so a bad path is tried once.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/render/font_library.h"
#include "engine/render/utf8.h"

namespace airside::ui {

namespace {

// Beyond Latin-1: typographic punctuation, currency, arrows and the symbols the interface uses as icons.
constexpr int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                    0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714,
                                    0x2716, 0x25B6, 0x25C0, 0x25CF, 0x221E, 0xFFFD};

constexpr float kFixedAdvance = 0.55f;  // of the size, when no font could be read

}  // namespace

bool Font::Load(const std::string& path) {
  path_ = path;
  // A reload that fails leaves the font unloaded, so lookups ignore the tables of the earlier
  // file.
  loaded_ = false;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || stbtt_GetNumberOfFonts(data.data()) < 1 ||
      !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Warning("Font '" + path + "' could not be read; text is laid out with a fixed advance and not drawn");
    return false;
  }

  // Only code points the font has: a missing one would fail the whole pack.
  std::vector<int> codes;
  // 127 to 159 are control codes with nothing to draw.
  for (int cp = 32; cp <= 255; ++cp)
    if (cp < 127 || cp >= 160)
      if (stbtt_FindGlyphIndex(&info, cp) != 0) codes.push_back(cp);
  for (int cp : kExtraCodepoints)
    if (stbtt_FindGlyphIndex(&info, cp) != 0) codes.push_back(cp);
  std::vector<stbtt_packedchar> packedChars(codes.size());
  stbtt_pack_range range = {};
  range.font_size = kBakedSize;
  range.array_of_unicode_codepoints = codes.data();
  range.num_chars = int(codes.size());
  range.chardata_for_range = packedChars.data();

  // Grow the atlas until every glyph fits.
  int width = 1024, height = 512;
  std::vector<unsigned char> coverage;
  bool packed = false;
  while (!packed && height <= 4096) {
    // The heights tried are 512, 1024, 2048 and 4096. The 2 passed below is the padding in pixels
    // that keeps neighbouring glyphs apart when the atlas is filtered.
    coverage.assign(size_t(width) * size_t(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, coverage.data(), width, height, 0, 2, nullptr)) break;
    packed = stbtt_PackFontRanges(&pc, data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pc);
    if (!packed) height *= 2;
  }
  if (!packed) {
    Log::Warning("Font '" + path + "' did not fit its atlas; text is laid out with a fixed advance and not drawn");
    return false;
  }

  float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = float(ascent) * scale;
  descent_ = float(descent) * scale;
  lineHeight_ = float(ascent - descent + gap) * scale;

  auto toGlyph = [&](uint32_t cp, const stbtt_packedchar& pc) {
    Glyph g;
    g.codepoint = cp;
    g.advance = pc.xadvance;
    // stb measures y downwards from the baseline, so the values are negated and swap ends: yoff
    // -40 and yoff2 5 become a bottom of -5 and a top of 40.
    g.boxMin = {pc.xoff, -pc.yoff2};
    g.boxMax = {pc.xoff2, -pc.yoff};
    g.uvMin = {float(pc.x0) / float(width), float(pc.y0) / float(height)};
    g.uvMax = {float(pc.x1) / float(width), float(pc.y1) / float(height)};
    return g;
  };
  ascii_.assign(256, Glyph{});
  extra_.clear();
  for (size_t i = 0; i < codes.size(); ++i) {
    uint32_t cp = uint32_t(codes[i]);
    if (cp < 256) ascii_[cp] = toGlyph(cp, packedChars[i]);
    else extra_.push_back(toGlyph(cp, packedChars[i]));
  }
  std::sort(extra_.begin(), extra_.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

  Image atlas;
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.resize(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i)
    for (int k = 0; k < 4; ++k) atlas.rgba[i * 4 + size_t(k)] = coverage[i];
  texture_ = Engine::Current().System<ImageRegistry>().Add(std::move(atlas));
  loaded_ = true;
  // Find returns this pointer for a missing glyph, so it is cleared first: a font without '?' then
  // ends with null and not with a pointer from an earlier load. Find also needs loaded_ to be set
  // already.
  fallback_ = nullptr;
  fallback_ = Find('?');
  return true;
}

const Glyph* Font::Find(uint32_t cp) const {
  if (!loaded_) return nullptr;
  if (cp < 256) {
    if (ascii_[cp].advance > 0) return &ascii_[cp];
    return fallback_;
  }
  auto it = std::lower_bound(extra_.begin(), extra_.end(), cp,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  if (it != extra_.end() && it->codepoint == cp) return &*it;
  return fallback_;
}

float Font::Advance(uint32_t cp, float size) const {
  if (!loaded_) return kFixedAdvance * size;
  const Glyph* g = Find(cp);
  // A baked advance of 32 gives 8 at size 16.
  return g ? g->advance * size / kBakedSize : 0;
}

float Font::MeasureWidth(std::string_view text, float size) const {
  float w = 0;
  // NextCodepoint moves i past the bytes it reads, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) w += Advance(NextCodepoint(text, i), size);
  return w;
}

const Font& Font::Default(bool bold) { return Engine::Current().System<FontLibrary>().Get(bold); }

const Font& FontLibrary::Get(bool bold) {
  std::unique_ptr<Font>& slot = bold ? bold_ : regular_;
  if (!slot) {
    slot = std::make_unique<Font>();
    slot->Load(bold ? Settings::Get("font.bold_path", kBoldPath) : Settings::Get("font.path", kRegularPath));
  }
  return *slot;
}

}  // namespace airside::ui
