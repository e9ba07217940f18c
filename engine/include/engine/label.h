// SPDX-License-Identifier: MIT
#pragma once
// TrueType text (UTF-8) with "\n" line breaks, alignment and optional fixed dimensions. Glyphs the font
// lacks (Chinese in a Latin font) come from the fallback font "fonts/fallback_cjk.ttc".
#include <string>

#include "engine/sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Sprite {
  public:
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize,
                             Size dimensions, TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    bool initWithText(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                      TextHAlignment h, TextVAlignment v);

    // The content size is up to date as soon as these return (the text is laid out at once).
    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontSize(float size);
    float getFontSize() const { return mFontSize; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return mFont; }
    void setDimensions(Size d);  // (0,0) = as wide and high as the text
    Size getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return mHAlign; }

  protected:
    Label() = default;
    void rebuild();
    std::string mText, mFont;
    float mFontSize = 12;
    Size mDimensions;
    TextHAlignment mHAlign = TextHAlignment::Center;
    TextVAlignment mVAlign = TextVAlignment::Top;
};

}  // namespace engine
