// SPDX-License-Identifier: MIT
#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {

// Turns a string into a white texture whose alpha is the glyph coverage, for a sprite node to
// tint. Fonts are opened once per file and size and shared by the labels through one cache.
// Setters store a changed value and call rebuild, which starts from scratch: it decodes UTF-8,
// picks a font per code point, wraps to the set width, measures runs of one font and draws them
// into a canvas. Without a usable font the label has no texture but keeps its set size.
constexpr const char* kFallbackFont = "fonts/fallback_cjk.ttc";
// Beyond this a label is surely a mistake; refusing keeps a bad size from eating memory.
constexpr int kMaxFontSize = 512;
constexpr int kMaxCanvas = 4096;

// Open fonts by full path and pixel size, for the whole run; closed with TTF at exit.
class FontCache {
  public:
    // Fonts must be closed while the library is still running, so TTF_Quit comes last. A font that
    // failed to open is stored as null, so its file is not tried again.
    ~FontCache() {
        for (auto& [key, font] : mFonts)
            if (font) TTF_CloseFont(font);
        if (mInited) TTF_Quit();
    }

    // Null (with one warning per file) when the font cannot be found or opened.
    TTF_Font* get(const std::string& name, int size) {
        if (!ensureInit()) return nullptr;
        std::string full = FileUtils::getInstance().fullPathForFilename(name);
        if (full.empty()) {
            warnOnce(FileUtils::getInstance().getResourceRoot() + "|" + name,
                     name + ": font not found; the label stays empty");
            return nullptr;
        }
        auto key = std::make_pair(full, size);
        auto it = mFonts.find(key);
        if (it != mFonts.end()) return it->second;
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails;
        // the 0 picks the first face of a collection.
        TTF_Font* f = TTF_OpenFontIndexRW(SDL_RWFromFile(full.c_str(), "rb"), 1, size, 0);
        if (!f) warnOnce(full, full + ": cannot open the font: " + TTF_GetError());
        if (f) TTF_SetFontKerning(f, 0);  // so measured runs add up to what is drawn
        mFonts.emplace(key, f);
        return f;
    }

  private:
    bool ensureInit() {
        if (mInited) return true;
        if (mInitFailed) return false;
        if (TTF_Init() != 0) {
            mInitFailed = true;
            logWarning(std::string("labels: cannot start the font library: ") + TTF_GetError());
            return false;
        }
        mInited = true;
        return true;
    }

    void warnOnce(const std::string& key, const std::string& message) {
        if (mWarned.insert(key).second) logWarning(message);
    }

    bool mInited = false, mInitFailed = false;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
    std::set<std::string> mWarned;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

// Invalid bytes decode as U+FFFD, which a font then usually lacks and the label skips.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        // The top bits of the lead byte give the length: 0xE4 >> 4 is 14, so three bytes. 0 marks
        // a byte that cannot start a character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte, then adds six for each following byte: E4 B8 AD
        // gives 4, 0x138 and 0x4E2D.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + size_t(k)] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + size_t(k)] & 0x3F);
        }
        // After a bad sequence just one byte is skipped, so a valid character that begins right
        // behind it is still found.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isWide(uint32_t cp) {
    return cp >= 0x2E80;
}  // CJK and beyond: a line may break around each one

struct Glyph {
    uint32_t cp;
    TTF_Font* font;
    int advance;
};
using Line = std::vector<Glyph>;

int advanceOf(TTF_Font* f, uint32_t cp) {
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return adv;
}

int widthOf(const Line& line) {
    int w = 0;
    for (const Glyph& g : line) w += g.advance;
    return w;
}

// Greedy wrapping at spaces and around wide characters; a word longer than the line breaks anywhere.
std::vector<Line> wrap(const Line& line, int maxWidth) {
    std::vector<Line> out;
    Line cur;
    int curW = 0;
    for (const Glyph& g : line) {
        // A space may run past the edge, as it is trimmed at the next break. The test for an empty
        // line lets a glyph wider than maxWidth be placed all the same.
        if (!cur.empty() && curW + g.advance > maxWidth && g.cp != ' ') {
            // Last break opportunity: after a space, or before/after a wide character.
            size_t cut = 0;
            // With ten points a glyph and maxWidth 50, the e of "ab cdef" no longer fits behind
            // "ab cd": the search stops at the space, cut is 3, "ab" goes out and "cd" starts the
            // next line.
            for (size_t i = cur.size(); i-- > 0;) {
                if (cur[i].cp == ' ' || isWide(cur[i].cp)) {
                    cut = i + 1;
                    break;
                }
                if (i > 0 && isWide(cur[i - 1].cp)) {
                    cut = i;
                    break;
                }
            }
            // A wide glyph may itself start a line, so the whole of cur goes out; with no break
            // point found, the word is split right here.
            if (isWide(g.cp) || cut == 0) cut = cur.size();
            Line head(cur.begin(), cur.begin() + ptrdiff_t(cut));
            Line tail(cur.begin() + ptrdiff_t(cut), cur.end());
            while (!head.empty() && head.back().cp == ' ') head.pop_back();
            out.push_back(std::move(head));
            cur = std::move(tail);
            curW = widthOf(cur);
        }
        if (cur.empty() && g.cp == ' ' && !out.empty()) continue;  // no leading space on a wrapped line
        cur.push_back(g);
        curW += g.advance;
    }
    // Pushed even when empty, so a blank line of text stays a line and keeps its height.
    out.push_back(std::move(cur));
    return out;
}

// Renders one same-font run white into the canvas at (x, y), keeping the strongest coverage.
int drawRun(TTF_Font* font, const std::string& utf8, std::vector<uint8_t>& canvas, int cw, int ch, int x,
            int y) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return 0;
    // RGBA32 fixes the byte order in memory, so alpha is at offset 3 on any platform.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return 0;
    int w = s->w;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
        int dy = y + row;
        // Rows and columns outside the canvas are skipped: x and y may be negative, and text
        // larger than its box is cut off.
        if (dy < 0 || dy >= ch) continue;
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch);
        for (int col = 0; col < s->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= cw) continue;
            uint8_t& a = canvas[(size_t(dy) * size_t(cw) + size_t(dx)) * 4 + 3];
            // Boxes of neighbouring runs can overlap; the larger alpha wins, so empty pixels of a
            // later run do not erase an earlier one.
            a = std::max(a, src[size_t(col) * 4 + 3]);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return w;
}

}  // namespace

Ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return create(text, fontFile, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

Ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions, TextHAlignment h, TextVAlignment v) {
    Ptr<Label> l(new Label());
    if (!l->initWithText(text, fontFile, fontSize, dimensions, h, v)) return nullptr;
    return l;
}

bool Label::initWithText(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Sprite::init()) return false;
    mText = text;
    mFont = fontFile;
    mFontSize = fontSize;
    mDimensions = dimensions;
    mHAlign = h;
    mVAlign = v;
    rebuild();
    return true;  // a missing font is a warning and an empty label, never a failed create
}

void Label::setString(const std::string& text) {
    // Each rebuild renders the whole text again, so an unchanged value ends here; the other
    // setters do the same.
    if (text == mText) return;
    mText = text;
    rebuild();
}

void Label::setFontSize(float size) {
    if (size == mFontSize) return;
    mFontSize = size;
    rebuild();
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile == mFont) return;
    mFont = fontFile;
    rebuild();
}

void Label::setDimensions(Size d) {
    if (d == mDimensions) return;
    mDimensions = d;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == mHAlign) return;
    mHAlign = h;
    rebuild();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == mVAlign) return;
    mVAlign = v;
    rebuild();
}

// Replaces the texture, the rect and the content size together. A dimension of zero or less means
// that side follows the text.
void Label::rebuild() {
    const float dimW = std::max(0.0f, mDimensions.width), dimH = std::max(0.0f, mDimensions.height);
    auto showNothing = [&] {
        mTexture = nullptr;
        mFrame = nullptr;
        mRect = Rect(0, 0, dimW, dimH);
        setContentSize(Size(dimW, dimH));
    };
    int size = int(std::lround(mFontSize));
    // Written as a negation so that NaN is caught too; a size of 0.4 rounds to 0 and is raised to
    // 1 as well.
    if (!(mFontSize > 0) || size < 1) size = 1;
    if (size > kMaxFontSize) {
        logWarning("label: font size " + std::to_string(size) + " is too large; using " +
                   std::to_string(kMaxFontSize));
        size = kMaxFontSize;
    }
    TTF_Font* main = fonts().get(mFont, size);
    if (!main || mText.empty()) {
        showNothing();
        return;
    }
    TTF_Font* fallback = nullptr;
    bool fallbackLooked = false;

    // Pick the font per code point: the label's own, else the fallback; a glyph neither has is left out.
    // A run of Chinese characters the label's font covers only in part goes wholly to the fallback, so a
    // word never mixes two type styles.
    auto fallbackFont = [&]() {
        if (!fallbackLooked) {
            fallbackLooked = true;
            fallback = fonts().get(kFallbackFont, size);
        }
        return fallback;
    };
    // Begins with one line, so text without a newline has a place to go; two newlines in a row
    // give an empty line between. Carriage returns are dropped, so CRLF breaks once.
    std::vector<std::vector<uint32_t>> textLines(1);
    for (uint32_t cp : decodeUtf8(mText)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            textLines.emplace_back();
            continue;
        }
        textLines.back().push_back(cp == '\t' ? ' ' : cp);
    }
    std::vector<Line> lines;
    bool usedFallback = false;
    for (const auto& cps : textLines) {
        // Null stands for a code point neither font has; it is left out when the line is built.
        std::vector<TTF_Font*> chosen(cps.size(), nullptr);
        for (size_t i = 0; i < cps.size(); ++i) {
            if (TTF_GlyphIsProvided32(main, cps[i])) {
                chosen[i] = main;
            } else if (TTF_Font* f = fallbackFont(); f && TTF_GlyphIsProvided32(f, cps[i])) {
                chosen[i] = f;
            }
        }
        for (size_t i = 0; i < cps.size();) {
            if (!isWide(cps[i])) {
                ++i;
                continue;
            }
            size_t end = i;
            bool mixed = false, fallbackHasAll = true;
            // The run ends at the first narrow character. If main has two of three wide characters
            // and the fallback has all three, mixed and fallbackHasAll are both true and the run
            // moves to the fallback. One character that neither has makes fallbackHasAll false,
            // and the choice per character stays.
            for (; end < cps.size() && isWide(cps[end]); ++end) {
                mixed |= chosen[end] != main;
                TTF_Font* f = chosen[end] == main ? fallbackFont() : chosen[end];
                // f equals main when the label's own font is the fallback at this size; there is
                // nothing to switch to then.
                fallbackHasAll &= f != nullptr && f != main && TTF_GlyphIsProvided32(f, cps[end]);
            }
            if (mixed && fallbackHasAll)
                for (size_t k = i; k < end; ++k) chosen[k] = fallback;
            i = end;
        }
        Line line;
        for (size_t i = 0; i < cps.size(); ++i) {
            if (!chosen[i]) continue;
            usedFallback |= chosen[i] != main;
            line.push_back({cps[i], chosen[i], advanceOf(chosen[i], cps[i])});
        }
        lines.push_back(std::move(line));
    }
    if (dimW > 0) {
        std::vector<Line> wrapped;
        // The width is cut to whole points here but rounded up for the canvas: 99.6 wraps at 99
        // and draws on 100.
        for (const Line& l : lines)
            for (Line& w : wrap(l, int(dimW))) wrapped.push_back(std::move(w));
        lines = std::move(wrapped);
    }

    int ascent = TTF_FontAscent(main), lineHeight = TTF_FontLineSkip(main);
    // The fallback's metrics count just when a glyph uses it; having opened it to test coverage
    // must not change the line spacing.
    if (usedFallback && fallback) {
        ascent = std::max(ascent, TTF_FontAscent(fallback));
        lineHeight = std::max(lineHeight, TTF_FontLineSkip(fallback));
    }
    lineHeight = std::max(lineHeight, 1);

    // Runs of one font per line, measured the way they will be drawn.
    struct Run {
        TTF_Font* font;
        std::string utf8;
        int width;
    };
    std::vector<std::vector<Run>> runs(lines.size());
    std::vector<int> lineWidths(lines.size(), 0);
    int textW = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const Glyph& g : lines[i]) {
            if (runs[i].empty() || runs[i].back().font != g.font) runs[i].push_back({g.font, "", 0});
            appendUtf8(runs[i].back().utf8, g.cp);
        }
        for (Run& r : runs[i]) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(r.font, r.utf8.c_str(), &w, &h) != 0) w = 0;
            r.width = w;
            lineWidths[i] += w;
        }
        textW = std::max(textW, lineWidths[i]);
    }
    int textH = int(lines.size()) * lineHeight;
    // A set side wins over the measured text. With neither set, three lines of 20 points give a
    // canvas 60 high and as wide as the longest line.
    int cw = dimW > 0 ? int(std::ceil(dimW)) : textW;
    int ch = dimH > 0 ? int(std::ceil(dimH)) : textH;
    if (cw > kMaxCanvas || ch > kMaxCanvas) {
        logWarning("label: text of " + std::to_string(cw) + "x" + std::to_string(ch) + " is cut to " +
                   std::to_string(kMaxCanvas) + " points");
        cw = std::min(cw, kMaxCanvas);
        ch = std::min(ch, kMaxCanvas);
    }
    // Reached, for example, when neither font has any of the characters and no width is set. The
    // height is kept, so the node still has its lines' height.
    if (cw <= 0 || ch <= 0) {
        mTexture = nullptr;
        mFrame = nullptr;
        mRect = Rect(0, 0, float(std::max(cw, 0)), float(std::max(ch, 0)));
        setContentSize(mRect.size);
        return;
    }

    // White, fully transparent canvas; glyph coverage becomes alpha and the node colour tints it.
    std::vector<uint8_t> canvas(size_t(cw) * size_t(ch) * 4, 255);
    for (size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 0;
    int top = 0;
    // Without a set height the canvas fits the text and top stays 0. In a box of 40, text of 60
    // aligned to the bottom starts at -20, so its beginning is cut off.
    if (dimH > 0) {
        if (mVAlign == TextVAlignment::Center) top = (ch - textH) / 2;
        if (mVAlign == TextVAlignment::Bottom) top = ch - textH;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = 0;
        // A line of 60 on a canvas of 100 starts at 20 when centred and at 40 when aligned right.
        if (mHAlign == TextHAlignment::Center) x = (cw - lineWidths[i]) / 2;
        if (mHAlign == TextHAlignment::Right) x = cw - lineWidths[i];
        int lineTop = top + int(i) * lineHeight;
        for (const Run& r : runs[i]) {
            // Runs share one baseline whatever their font.
            int y = lineTop + (ascent - TTF_FontAscent(r.font));
            drawRun(r.font, r.utf8, canvas, cw, ch, x, y);
            x += r.width;
        }
    }
    Ptr<Texture2D> t = Texture2D::createFromPixels(std::move(canvas), cw, ch);
    mTexture = t;
    // The rect below spans the whole new texture, so no sprite frame applies to it.
    mFrame = nullptr;
    setTextureRect(Rect(0, 0, float(cw), float(ch)));
}

}  // namespace engine
