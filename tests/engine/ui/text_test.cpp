// Text: font atlas, measurement, wrapping and placement, and the missing-font fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "engine/render/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

using TextTest = UiFixture;

// Glyph lookups are checked against '?', the glyph that Find hands back for a character outside
// the atlas. A result that differs from it therefore proves the character was baked. Advances
// scale linearly with the font size, so doubling 40 to 80 doubles the width up to rounding.
TEST_F(TextTest, FontBakesAnAtlasWithMetrics) {
  const Font& f = Font::Default();
  ASSERT_TRUE(f.loaded());
  EXPECT_NE(f.texture(), 0u);
  EXPECT_GT(f.Advance('W', 40), f.Advance('i', 40));
  EXPECT_NEAR(f.Advance('W', 80), 2 * f.Advance('W', 40), 1e-3f);
  EXPECT_GT(f.Ascent(40), 0);
  EXPECT_LT(f.Descent(40), 0);
  EXPECT_NE(f.Find(0x2026), f.Find('?')) << "the ellipsis is baked";
  EXPECT_EQ(f.Find(0x4E2D), f.Find('?')) << "glyphs not baked fall back to '?'";
  EXPECT_GT(Font::Default(true).MeasureWidth("Level", 60), Font::Default(false).MeasureWidth("Level", 60));
}

struct WrapCase {
  const char* name;
  const char* text;
  const char* widthOf;  // the box is as wide as this text (plus a little); empty: no wrapping
  int lines;
};

class TextWrap : public UiFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, LineCount) {
  const WrapCase c = GetParam();
  const Font& f = Font::Default();
  // A width of 0 tells BreakLines not to wrap, which is why the width check below is skipped for
  // it. The extra unit keeps rounding from pushing a text that exactly fills the box onto a second
  // line.
  float width = std::string(c.widthOf).empty() ? 0 : f.MeasureWidth(c.widthOf, 48) + 1;
  std::vector<TextLine> lines;
  BreakLines(f, c.text, 48, width, lines);
  EXPECT_EQ(int(lines.size()), c.lines) << c.text;
  for (const TextLine& l : lines) {
    if (width > 0) {
      EXPECT_LE(l.width, width) << std::string(c.text).substr(l.begin, l.end - l.begin);
    }
    // Begin and end are half-open offsets into the source text, so the last character of a line is
    // at end - 1. The empty-line test has to come first: the third line of "a\nb\n\nc" has no last
    // character to look at.
    EXPECT_TRUE(l.end == l.begin || c.text[l.end - 1] != ' ') << "trailing spaces are not part of a line";
  }
}

// Wrapping happens at the last space that fits: a box as wide as "Level 12 Com" gives "Level 12"
// and "Complete". Each newline ends a line even when nothing stands on it, so "a\nb\n\nc" gives
// four, while an empty text gives no line at all rather than one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"no_width_no_wrapping", "Level 12 Complete", "", 1},
                      WrapCase{"exact_width_fits", "Level 12 Complete", "Level 12 Complete", 1},
                      WrapCase{"breaks_at_a_space", "Level 12 Complete", "Level 12 Com", 2},
                      WrapCase{"one_word_a_line", "Go Go Go", "Go", 3},
                      WrapCase{"punctuation_stays_with_its_word", "You've Failed!!", "Failed!!", 2},
                      WrapCase{"newlines_and_an_empty_line", "a\nb\n\nc", "", 4},
                      WrapCase{"runs_of_spaces", "one two   three", "one two", 2},
                      WrapCase{"long_word_breaks", "aaaaaaaaaa", "aaaaa", 2},
                      WrapCase{"empty_text", "", "", 0},
                      WrapCase{"sentence_in_three_lines", "Watch a video to double your coins", "Watch a video", 3}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// With no space to break at, the word is cut between letters. At roughly four letters a line, 26
// letters need about seven lines; the letters differ in width, so only "more than four" is asked.
// Joining the pieces in order shows that no letter is lost or repeated at a cut.
TEST_F(TextTest, LongWordsSplitAndEveryCharacterStays) {
  const Font& f = Font::Default();
  const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<TextLine> lines;
  BreakLines(f, word, 48, f.MeasureWidth("ABCD", 48) + 1, lines);
  ASSERT_GT(lines.size(), 4u);
  std::string joined;
  for (const TextLine& l : lines) joined += word.substr(l.begin, l.end - l.begin);
  EXPECT_EQ(joined, word);
}

// The line count is read right after each change with no frame stepped in between, so it has to
// follow the current text, box and overflow modes. Drawn geometry is different: it is read only
// after a step.
TEST_F(TextTest, TextComponentWrapsTruncatesAndAligns) {
  RectTransform* rt = Element("Title", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = "Level 12 Complete";
  t->fontSize = 100;
  const Font& f = t->font();
  rt->sizeDelta = {f.MeasureWidth("Level 12 Com", 100) + 2, f.LineHeight(100) * 3};
  EXPECT_EQ(t->lineCount(), 2);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->lineCount(), 1);
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  // One and a half line heights hold the first line whole, but the second would end at two, so it
  // is dropped until vertical overflow is allowed.
  rt->sizeDelta.y = f.LineHeight(100) * 1.5f;
  EXPECT_EQ(t->lineCount(), 1) << "lines below the box are cut";
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(t->lineCount(), 2);

  // Centred text sits in the middle of its box on the screen.
  t->text = "Play";
  t->alignment = TextAnchor::MiddleCenter;
  rt->sizeDelta = {600, 200};
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_TRUE(list.batches[0].alphaTexture);
  EXPECT_EQ(list.batches[0].texture, f.texture());
  // Each of the four letters of "Play" is a quad of two triangles, six indices, which makes 24.
  EXPECT_EQ(list.indices.size(), 4u * 6u);
  // The bounds start inside out, so the first vertex replaces both.
  vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : list.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The element is anchored at the middle of a 1080 by 1920 canvas, hence 540 and 960. The
  // vertical tolerance is wider because the letters' ink does not fill the line height evenly.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 540, 6);
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 960, 20);

  // An outline draws the glyphs again around them, underneath.
  t->outline = true;
  engine.Step(1 / 60.f);
  // Nine copies of the text: the glyphs themselves and eight shifted ones for the outline, so 9 *
  // 24 = 216 indices.
  EXPECT_EQ(DrawList().indices.size(), 9u * 4u * 6u);
}

struct FitCase {
  const char* name;
  const char* text;
  vec2 box;
  float size;
  bool outline;
  TextAnchor align;
  bool shrinks;  // the text is too big for the box at `size`
};

class TextShrinkToFit : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

// The drawn glyphs, outline included, stay inside the box; a text that fits keeps its size; a shrunk one
// is as large as the box allows (a slightly bigger size would not fit).
TEST_P(TextShrinkToFit, NeverWiderOrTallerThanItsBox) {
  const FitCase c = GetParam();
  RectTransform* rt = Element("Title", nullptr, {0.5f, 0.5f}, {0, 0}, c.box);
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = c.text;
  t->fontSize = c.size;
  t->bold = true;
  t->outline = c.outline;
  t->outlineWidth = 4;
  t->alignment = c.align;
  t->shrinkToFit = true;
  engine.Step(1 / 60.f);

  // The span holds the left edge of the ink in x and the right edge in y, both measured from the
  // left side of the box.
  vec2 ink = t->inkSpan();
  EXPECT_GE(ink.x, 0) << "left edge";
  EXPECT_LE(ink.y, c.box.x) << "right edge";
  EXPECT_LE(t->preferredSize().y, c.box.y);
  // Shrinking takes the place of wrapping: only newlines in the text make lines, so "Ticket
  // Control Ticket Control" stays on one line however narrow the box is.
  EXPECT_EQ(t->lineCount(), 1 + int(std::count(c.text, c.text + std::strlen(c.text), '\n')));
  if (c.shrinks) {
    EXPECT_LT(t->shownFontSize(), c.size);
    // Either side of the box can be the one that stops the text, so the fuller of the two counts.
    // A long name runs out of width, while two lines in a box 100 high run out of height.
    float filled = std::max((ink.y - ink.x) / c.box.x, t->preferredSize().y / c.box.y);
    EXPECT_GT(filled, 0.97f) << "shrunk no further than the box asks";
  } else {
    EXPECT_EQ(t->shownFontSize(), c.size);
  }
  // What reaches the screen sits inside the element's rectangle (the canvas is the reference screen).
  Rect r = rt->rect();
  vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : DrawList().vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The rectangle is relative to the element's centre, which is at 540 on the screen. A box 600
  // wide has r.x = -300 and so spans 240 to 840, with half a unit allowed for rounding.
  EXPECT_GE(lo.x, 540 + r.x - 0.5f);
  EXPECT_LE(hi.x, 540 + r.x + r.width + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextShrinkToFit,
    ::testing::Values(
        FitCase{"ShortTitleKeepsItsSize", "Level 1", {700, 100}, 60, true, TextAnchor::MiddleCenter, false},
        FitCase{"LongNameShrinks", "TakeoffLandingGame", {600, 100}, 72, true, TextAnchor::MiddleCenter, true},
        FitCase{"LongNameLeftAligned", "Take Off & Landing", {500, 100}, 72, false, TextAnchor::MiddleLeft, true},
        FitCase{"RightAlignedOutlined", "Level 100000", {300, 80}, 60, true, TextAnchor::MiddleRight, true},
        FitCase{"NoWrappingEvenWithSpaces", "Ticket Control Ticket Control", {400, 200}, 72, true,
                TextAnchor::UpperCenter, true},
        FitCase{"TwoLinesFitTheHeight", "Take Off\n& Landing", {900, 100}, 72, true, TextAnchor::MiddleCenter,
                true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The font path must be set before this test first asks for the default font, and the log capture
// must already exist by then to see the message about the failed load.
TEST(TextMissingFont, LaysOutWithAFixedAdvanceAndSaysSo) {
  Engine engine;
  LogCapture log;
  Settings::Set("font.path", "/nonexistent/font.ttf");
  const Font& f = Font::Default();
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
  // Without a font every character advances 0.55 of the font size, so four at size 40 measure 88.
  // The box below is 89 wide: "abcd" fits, the nine characters of the whole text (198) do not, and
  // the line breaks at the space.
  EXPECT_NEAR(f.MeasureWidth("abcd", 40), 4 * 0.55f * 40, 1e-3f);
  std::vector<TextLine> lines;
  BreakLines(f, "abcd efgh", 40, 4 * 0.55f * 40 + 1, lines);
  EXPECT_EQ(lines.size(), 2u);

  // Frames are built even without a window, so the empty draw list below means that the text drew
  // nothing, not that no frame was made.
  RenderSystem::Current().SetBuildHeadlessFrames(true);
  Canvas* canvas = Canvas::Create();
  RectTransform* rt = RectTransform::Create("Label", canvas->rectTransform());
  rt->sizeDelta = {600, 100};
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = "Loading...";
  engine.StepFrames(2);
  EXPECT_TRUE(engine.System<UiDrawQueue>().list.indices.empty());
  EXPECT_EQ(t->lineCount(), 1);
}

}  // namespace
}  // namespace airside::ui::testing
