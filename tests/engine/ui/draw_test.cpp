/*
 * Checks what the UI system asks a renderer to draw, without a window or pixels. A recording
 * renderer stores the polygons and texts it receives, in call order, together with the clip set at
 * that moment, and the tests read that list after Ui.Draw. The fixture supplies the scene and
 * canvas, and a sprite table built in the test supplies the sprites' colours. A fresh recorder is
 * used for each draw, so that items from an earlier one do not mix in.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_table.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Records what is drawn: polygons by colour, texts, and the clip in force for each.
class RecordingRenderer : public NullRenderer {
public:
    struct Item {
        std::string Text;  // empty for a polygon
        Color Tint;
        // For a polygon this is its first point, enough to compare positions but not shapes.
        Vector2 Anchor;
        // Empty when no clip was in force.
        std::optional<ScreenRect> Clip;
        bool Bold = false;
    };
    void FillPolygon(std::span<const Vector2> points, Color color) override {
        // An empty span has no first point to read, so the anchor falls back to a default one.
        Item item{"", color, points.empty() ? Vector2{} : points[0], _clip};
        Items.push_back(item);
    }
    void DrawText(std::string_view text, Vector2 anchor, const TextStyle& style, float) override {
        Items.push_back({std::string(text), style.Color, anchor, _clip, style.Bold});
    }
    // Draw calls do not carry the clip. It stays in force until the next call here, so it is kept
    // and copied into each item.
    void SetClip(std::optional<ScreenRect> rect) override { _clip = rect; }
    std::vector<Item> Items;

private:
    std::optional<ScreenRect> _clip;
};

TEST_F(UiTest, CanvasesDrawLowestOrderFirst) {
    // Made first but with order 3, so it shows that canvas order decides and not creation order.
    // Inside one canvas the elements keep the order in which they were added.
    GameObject& top = MakeCanvas("Top", 3);
    ImageOn(Element("Red", &top)).Color = Color::Red();
    ImageOn(Element("Green", CanvasObject)).Color = Color::Green();
    ImageOn(Element("Blue", CanvasObject)).Color = Color::Blue();
    RecordingRenderer r;
    SpriteTable sprites;
    Ui.Draw(r, sprites);
    ASSERT_EQ(r.Items.size(), 3u);
    EXPECT_EQ(r.Items[0].Tint, Color::Green());
    EXPECT_EQ(r.Items[1].Tint, Color::Blue());
    EXPECT_EQ(r.Items[2].Tint, Color::Red());
}

// A greyed image greys its sprite's own colours, not only its tint (a white tint greys to white).
TEST_F(UiTest, AGreyedImageDrawsItsSpriteInGrey) {
    Image& picture = ImageOn(Element("Picture", nullptr, {0, 0}, {200, 100}));
    picture.Sprite = AssetId{"blue"};
    // Its own material, so changing the effect amount touches this image alone.
    picture.SetMaterial(std::make_shared<Material>());
    SpriteTable sprites;
    SpriteDef blue;
    blue.Id = "blue";
    blue.Fill = Color{0.0f, 0.0f, 1.0f, 1.0f};
    sprites.Add(blue);
    for (float effect : {0.0f, 1.0f}) {
        picture.GetMaterial().SetFloat(Material::EffectAmount, effect);
        RecordingRenderer r;
        Ui.Draw(r, sprites);
        ASSERT_EQ(r.Items.size(), 1u);
        const Color drawn = r.Items[0].Tint;
        if (effect == 0.0f) {
            // With no effect the untouched white tint lets the sprite's fill through unchanged.
            EXPECT_EQ(drawn, blue.Fill);
        } else {
            EXPECT_FLOAT_EQ(drawn.r, drawn.b) << "grey";
            EXPECT_FLOAT_EQ(drawn.g, drawn.b) << "grey";
            // Full blue becomes a dark grey. Had just the white tint been greyed, the sprite would
            // have stayed blue.
            EXPECT_NEAR(drawn.b, 0.114f, 1e-4f);
        }
    }
}

TEST_F(UiTest, FilledImageDrawsOnlyItsFilledPart) {
    Image& bar = ImageOn(Element("Bar", nullptr, {0, 0}, {400, 40}));  // x 170..370 pixels
    bar.Type = ImageType::Filled;
    struct Case {
        FillMethod Method;
        FillOrigin Origin;
        float Amount;
        ScreenRect Clip;
    };
    // The bar is 200 by 20 pixels with its lower left corner at (170, 470). A quarter from the
    // left keeps 50 pixels; half from the right starts at 170 + 100 = 270; half from the bottom
    // keeps the same y and a height of 10.
    const Case cases[] = {{FillMethod::Horizontal, FillOrigin::Left, 0.25f, {170, 470, 50, 20}},
                          {FillMethod::Horizontal, FillOrigin::Right, 0.5f, {270, 470, 100, 20}},
                          {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {170, 470, 200, 10}}};
    SpriteTable sprites;
    for (const Case& c : cases) {
        bar.Method = c.Method;
        bar.Origin = c.Origin;
        bar.SetFillAmount(c.Amount);
        RecordingRenderer r;
        Ui.Draw(r, sprites);
        ASSERT_EQ(r.Items.size(), 1u);
        // A straight fill is done by clipping, so a clip must be present, and it is checked before
        // being read.
        ASSERT_TRUE(r.Items[0].Clip);
        EXPECT_NEAR(r.Items[0].Clip->X, c.Clip.X, 1e-3f);
        EXPECT_NEAR(r.Items[0].Clip->Y, c.Clip.Y, 1e-3f);
        EXPECT_NEAR(r.Items[0].Clip->Width, c.Clip.Width, 1e-3f);
        EXPECT_NEAR(r.Items[0].Clip->Height, c.Clip.Height, 1e-3f);
    }
    bar.SetFillAmount(0.0f);
    RecordingRenderer empty;
    Ui.Draw(empty, sprites);
    // At zero nothing is sent at all, rather than a shape with an empty clip.
    EXPECT_TRUE(empty.Items.empty());
    bar.Method = FillMethod::Radial360;
    bar.SetFillAmount(0.6f);  // 216 degrees: three pieces of at most 90
    RecordingRenderer radial;
    Ui.Draw(radial, sprites);
    // 90 + 90 + 36 degrees. A radial fill is built from polygons, so the number of items tells how
    // it was cut.
    EXPECT_EQ(radial.Items.size(), 3u);
}

TEST_F(UiTest, RichTextDrawsEachRunInItsStyleWithInlineSprites) {
    // Two lookups are involved: the tag's index 0 picks "coin" from the sheet named by the label,
    // and the sprite table then says how "coin" is drawn.
    SpriteSheetLibrary::Instance().Add("money", {"coin"});
    SpriteTable sprites;
    SpriteDef coin;
    coin.Id = "coin";
    coin.Fill = Color::Yellow();
    sprites.Add(coin);
    Text& label = Element("Money", nullptr, {0, 0}, {600, 100}).AddComponent<Text>();
    label.SpriteAsset = {"money"};
    label.SetText("<b>12</b> <#FF0000>gold</color> <sprite=0>");
    RecordingRenderer r;
    Ui.Draw(r, sprites);
    std::vector<std::string> texts;
    int coins = 0;
    // Below any x on the screen, so the first run passes the comparison.
    float lastX = -1.0f;
    for (auto& item : r.Items) {
        if (!item.Text.empty()) {
            texts.push_back(item.Text);
            EXPECT_GT(item.Anchor.x, lastX);  // left to right
            lastX = item.Anchor.x;
        } else if (item.Tint == Color::Yellow()) {
            ++coins;
            EXPECT_GT(item.Anchor.x, lastX);  // the coin comes after the words
        }
    }
    // A change of style starts a new run, so the plain spaces between the tags arrive as runs of
    // their own.
    EXPECT_EQ(texts, (std::vector<std::string>{"12", " ", "gold", " "}));
    EXPECT_EQ(coins, 1);
    EXPECT_TRUE(r.Items[0].Bold);
    // The library is shared by the whole process, so the sheet is removed again.
    SpriteSheetLibrary::Instance().Clear();
}

TEST_F(UiTest, NonInteractableButtonIsDrawnWithItsDisabledTint) {
    Button& b = ButtonAt("B");
    // White leaves a tint unchanged when multiplied, so the recorded colour is the disabled tint
    // itself.
    b.GetComponent<Image>()->Color = Color::White();
    b.SetInteractable(false);
    RecordingRenderer r;
    SpriteTable sprites;
    Ui.Draw(r, sprites);
    ASSERT_EQ(r.Items.size(), 1u);
    EXPECT_EQ(r.Items[0].Tint, b.DisabledColor);
}

}  // namespace
}  // namespace engine::testing
