/*
 * Turns a label's styled runs into positioned quads and caret stops. Compute shapes the runs into
 * glyphs, breaks these into lines, measures the lines and then places them from the top down, with
 * y growing upwards. Layout caches each result per label, and Draw and CaretStops both go through
 * it, so they agree for the same rectangle. EndFrame drops the labels not laid out since its last
 * call. Byte offsets count through the text of the runs joined together, which is what ties carets
 * to characters.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawList.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

// Keeps its byte position because HarfBuzz takes byte ranges and reports clusters as byte offsets.
struct Codepoint {
  char32_t value;
  std::size_t offset;  // in the run's bytes
  std::size_t length;
};

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::vector<Codepoint> Decode(const std::string& text) {
  std::vector<Codepoint> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = -1;
    char32_t value = 0;
    if (c < 0x80) {
      extra = 0;
      value = c;
    } else if ((c >> 5) == 0x6) {
      extra = 1;
      value = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      value = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      value = c & 0x07;
    }
    // The whole sequence must lie inside the text; a lone continuation byte or an invalid lead
    // byte leaves extra at -1 and fails here.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      value = (value << 6) | (next & 0x3F);
    }
    // A bad sequence uses up one byte only, so decoding resumes at the next: a text ending in E2
    // 82 yields two U+FFFD.
    const std::size_t length = ok ? static_cast<std::size_t>(extra) + 1 : 1;
    out.push_back({ok ? value : U'\uFFFD', i, length});
    i += length;
  }
  return out;
}

// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A no-break space is not listed, so it neither allows a break nor counts as trailing space.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A shaped glyph, or a line break when newline is set; a break has no face, so code that uses the
// face must skip it.
struct Glyph {
  FontFace* face = nullptr;
  int size = 0;
  unsigned id = 0;
  float advance = 0, xOffset = 0, yOffset = 0;
  Color color;
  char32_t first = 0;  // the first character of its cluster
  std::size_t offset = 0;  // its cluster's first byte in the label's shown text
  bool clusterStart = true;
  bool newline = false;
};

// The glyphs from begin up to but not including end.
struct Line {
  std::size_t begin = 0, end = 0;
  float width = 0, ascent = 0, descent = 0;
};

}  // namespace

GlyphAtlas& TextLayout::AtlasFor(FontFace& face, int pixelSize) {
  // One atlas per face and pixel size, made on first use.
  auto& atlas = atlases_[{&face, pixelSize}];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>(face, pixelSize);
  return *atlas;
}

const TextLayout::Result& TextLayout::Layout(const Label& label, const Rect& rect) {
  // The key has to hold whatever Compute reads from the label and rectangle; an input left out
  // would leave an old layout on screen. Colour belongs in it because the quads store their
  // colour.
  std::string key = label.text();
  const Color c = label.color();
  key += '\x1f' + label.font + '\x1f' + std::to_string(label.fontSize()) + '/' + std::to_string(rect.width) + '/' +
         std::to_string(rect.height) + '/' + std::to_string(rect.x) + '/' + std::to_string(rect.y) + '/' +
         std::to_string(static_cast<int>(label.alignment)) + std::to_string(static_cast<int>(label.verticalAlignment)) +
         std::to_string(static_cast<int>(label.overflow)) + (label.wordWrap ? "w" : "") +
         (label.richText() ? "r" : "") + '/' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
         std::to_string(c.b) + ',' + std::to_string(c.a);
  // Entries go by the label's address. The returned reference points into this entry, so it should
  // not be kept past the label's next layout or EndFrame.
  Cached& cached = cache_[&label];
  cached.used = true;
  if (cached.key != key || key.empty()) {
    cached.key = std::move(key);
    cached.result = Compute(label, rect);
  }
  return cached.result;
}

void TextLayout::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Reads the mark and clears it in one step, so an entry survives only if Layout sets it again
    // before the next call.
    if (!std::exchange(it->second.used, false)) {
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<CaretStop> TextLayout::CaretStops(const Label& label, const Rect& rect) {
  return Layout(label, rect).carets;
}

void TextLayout::Draw(const Label& label, const CanvasNode& node, float groupAlpha, DrawList& list) {
  for (const Quad& quad : Layout(label, node.rect).quads) {
    Color color = quad.color;
    // Group alpha is applied here and not in the cached quads, so a fading group needs no new
    // layout.
    color.a *= groupAlpha;
    list.AddRect(node.matrix, quad.rect, quad.uv, color, quad.page);
  }
}

TextLayout::Result TextLayout::Compute(const Label& label, const Rect& rect) {
  Result result;
  // 1. Shape: runs split into pieces of one face, each piece shaped on its own.
  std::vector<Glyph> glyphs;
  // One buffer serves the whole label and is cleared before each piece.
  hb_buffer_t* buffer = hb_buffer_create();
  std::size_t runStart = 0;  // the run's first byte in the shown text
  for (const TextRun& run : label.runs()) {
    // Advances before the skip below, so later offsets stay right even when a run has no fonts.
    const std::size_t base = std::exchange(runStart, runStart + run.text.size());
    const std::vector<FontFace*>& chain = fonts_.Chain(label.font, run.bold, run.italic);
    if (chain.empty()) continue;
    // Rounded to whole pixels and at least 1: 13.4 becomes 13.
    const int size = std::max(1, static_cast<int>(std::lround(run.size.value_or(label.fontSize()))));
    const Color color = run.color.value_or(label.color());
    const std::vector<Codepoint> chars = Decode(run.text);
    std::size_t i = 0;
    while (i < chars.size()) {
      if (chars[i].value == U'\n') {
        // A break is kept as a marker glyph and never shaped; its offset gives the caret at the
        // end of its line.
        Glyph brk;
        brk.newline = true;
        brk.offset = base + chars[i].offset;
        glyphs.push_back(brk);
        ++i;
        continue;
      }
      auto faceFor = [&](char32_t ch) {
        for (FontFace* f : chain) {
          if (f->Has(ch)) return f;
        }
        return chain.front();  // none has it: the first face's missing-glyph box
      };
      FontFace* face = faceFor(chars[i].value);
      std::size_t j = i + 1;
      // Spaces and marks stay with the face before them when it has them.
      while (j < chars.size() && chars[j].value != U'\n' && (faceFor(chars[j].value) == face || face->Has(chars[j].value))) ++j;
      // A face holds one size at a time and runs may share it, so the size is set before each
      // shaping.
      face->SetSize(size);
      hb_buffer_clear_contents(buffer);
      // The whole run is passed with the piece's byte range, so HarfBuzz sees the neighbouring
      // text as context and its clusters count from the start of the run.
      hb_buffer_add_utf8(buffer, run.text.data(), static_cast<int>(run.text.size()),
                         static_cast<unsigned>(chars[i].offset),
                         static_cast<int>(chars[j - 1].offset + chars[j - 1].length - chars[i].offset));
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(face->font, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      for (unsigned g = 0; g < count; ++g) {
        Glyph glyph;
        glyph.face = face;
        glyph.size = size;
        glyph.id = infos[g].codepoint;
        // Positions are taken as 26.6 fixed point: 640 means 10 pixels.
        glyph.advance = static_cast<float>(positions[g].x_advance) / 64.0f;
        glyph.xOffset = static_cast<float>(positions[g].x_offset) / 64.0f;
        glyph.yOffset = static_cast<float>(positions[g].y_offset) / 64.0f;
        glyph.color = color;
        // Glyphs of one cluster stay together: lines break and carets stand only at a cluster's
        // first glyph.
        glyph.clusterStart = g == 0 || infos[g].cluster != infos[g - 1].cluster;
        glyph.offset = base + infos[g].cluster;
        const auto at = std::find_if(chars.begin() + static_cast<std::ptrdiff_t>(i), chars.begin() + static_cast<std::ptrdiff_t>(j),
                                     [&](const Codepoint& cp) { return cp.offset == infos[g].cluster; });
        glyph.first = at != chars.end() ? at->value : 0;
        glyphs.push_back(glyph);
      }
      i = j;
    }
  }
  hb_buffer_destroy(buffer);

  // 2. Lines.
  auto metrics = [](const Glyph& g, float& ascent, float& descent) {
    // Shaping may have left the face at another size, and the metrics belong to the size now set.
    g.face->SetSize(g.size);
    const FT_Size_Metrics& m = g.face->face->size->metrics;
    ascent = std::max(ascent, static_cast<float>(m.ascender) / 64.0f);
    // FreeType's descender is negative below the baseline; it is kept here as a positive depth.
    descent = std::max(descent, static_cast<float>(-m.descender) / 64.0f);
  };
  std::vector<Line> lines;
  Line line;
  std::size_t lastBreak = 0;  // a glyph index a line may start at; 0: none yet
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.newline) {
      line.end = i;
      lines.push_back(line);
      // The marker belongs to neither line, which keeps it out of the metrics and quads below.
      line = Line{i + 1, i + 1};
      lastBreak = 0;
      continue;
    }
    if (g.clusterStart && i > line.begin) {
      const Glyph& prev = glyphs[i - 1];
      // A line may start after a space, or on either side of a character from a script without
      // spaces.
      if (IsSpace(prev.first) || BreaksAnywhere(g.first) || BreaksAnywhere(prev.first)) lastBreak = i;
    }
    // At width 95 an advance of 10 overflows a rectangle of 100. Spaces do not wrap, so they may
    // hang past the edge, and a line keeps at least one cluster however narrow the rectangle is.
    if (label.wordWrap && i > line.begin && g.clusterStart && !IsSpace(g.first) && line.width + g.advance > rect.width) {
      // Without a break point in this line, the word itself is split before this glyph.
      const std::size_t at = lastBreak > line.begin ? lastBreak : i;
      line.end = at;
      lines.push_back(line);
      line = Line{at, at};
      lastBreak = 0;
      // Glyphs after the break point move to the new line, so their advances are counted again
      // there.
      for (std::size_t k = at; k < i; ++k) line.width += glyphs[k].advance;
    }
    line.width += g.advance;
  }
  // The last line is added even when empty, so an empty label or one ending in a newline still has
  // a line for the caret.
  line.end = glyphs.size();
  lines.push_back(line);

  // 3. Metrics per line (trailing spaces take no room when aligning), vertical placement.
  float total = 0;
  for (Line& l : lines) {
    l.width = 0;
    float trailing = 0;
    for (std::size_t k = l.begin; k < l.end; ++k) {
      metrics(glyphs[k], l.ascent, l.descent);
      l.width += glyphs[k].advance;
      // Falls back to 0 at each visible glyph, so only the spaces at the end of the line are
      // subtracted.
      trailing = IsSpace(glyphs[k].first) ? trailing + glyphs[k].advance : 0;
    }
    l.width -= trailing;
    if (l.ascent == 0 && l.descent == 0) {
      l.ascent = label.fontSize() * 0.8f;  // an empty line still takes its height
      l.descent = label.fontSize() * 0.2f;
    }
    total += l.ascent + l.descent;
  }
  float top = rect.y + rect.height;
  // Text 40 high in a rectangle 100 high starts 30 below the top edge.
  if (label.verticalAlignment == VerticalAlignment::Middle) top -= (rect.height - total) * 0.5f;
  if (label.verticalAlignment == VerticalAlignment::Bottom) top -= rect.height - total;

  // 4. Quads.
  for (const Line& l : lines) {
    const float baseline = top - l.ascent;
    top = baseline - l.descent;
    // Half a unit of overhang is allowed for rounding. The first line that sinks further ends the
    // layout, with its carets and the lines after it.
    if (label.overflow == TextOverflow::Truncate && top < rect.y - 0.5f) break;
    ++result.lines;
    float x = rect.x;
    if (label.alignment == TextAlignment::Center) x += (rect.width - l.width) * 0.5f;
    if (label.alignment == TextAlignment::Right) x += rect.width - l.width;
    // Records a caret at the current x, spanning the line from descent to ascent.
    const auto stop = [&](std::size_t offset) {
      result.carets.push_back({offset, result.lines - 1, x, baseline - l.descent, baseline + l.ascent});
    };
    for (std::size_t k = l.begin; k < l.end; ++k) {
      const Glyph& g = glyphs[k];
      if (g.clusterStart) stop(g.offset);
      if (g.id == 0 && !g.face->hasBox) {
        // The face's missing glyph is blank: draw a box in its place.
        const float w = g.size * 0.5f, h = g.size * 0.7f, t = std::max(1.0f, g.size * 0.06f);
        const float bx = x + g.size * 0.05f;
        for (const Rect& edge : {Rect{bx, baseline, w, t}, Rect{bx, baseline + h - t, w, t}, Rect{bx, baseline, t, h},
                                 Rect{bx + w - t, baseline, t, h}}) {
          result.quads.push_back({nullptr, edge, {}, g.color});
        }
        x += std::max(g.advance, g.size * 0.6f);
        continue;
      }
      const AtlasGlyph& atlas = AtlasFor(*g.face, g.size).Get(g.id);
      // A glyph without a page, such as a space, draws nothing but still advances x.
      if (atlas.page != nullptr) {
        const float gx = x + g.xOffset + atlas.left;
        // The quad's lower edge: a glyph with top 12 and height 15 reaches 3 below the baseline.
        const float gy = baseline + g.yOffset + atlas.top - atlas.height;
        result.quads.push_back({atlas.page, {gx, gy, atlas.width, atlas.height}, atlas.uv, g.color});
      }
      x += g.advance;
    }
    // The stop after the last glyph. A wrapped line ends at the offset where the next one starts,
    // so that offset has two stops; on the last line runStart equals the length of the text.
    stop(l.end < glyphs.size() ? glyphs[l.end].offset : runStart);
  }
  return result;
}

}  // namespace platform
