// The item widgets the gear, merge and result screens share: what each form of the item slot
// shows and hides (missing parts skipped), the texts of the resource and stat panels, and the
// missing-resource popup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/items/item_data.h"
#include "data/static/records.h"
#include "tests/ui/ui_fixture.h"
#include "ui/screens/gear/item_slot_panel.h"
#include "ui/screens/gear/resource_panel.h"
#include "ui/screens/gear/set_panel.h"
#include "ui/screens/gear/stat_panels.h"
#include "ui/screens/gear/you_need_screen.h"

using namespace ui_test;
using namespace Client::Infrastructure::UI::Screens::Equipment;

namespace {

// Builds the shared widgets by hand from bare scene objects, calls their setters directly and
// compares the resulting sprites, texts and active flags. The constructor fills one item and one
// stat record, the builder helpers create a root, add the component and assign its parts, and
// Shown reads whether a part is switched on. Within a test the calls build on one another: a later
// form must clear or keep what an earlier one left, so reordering them changes what is proved.
// GoogleTest makes a new fixture for each test, so nothing carries over between tests.
class GearWidgetsTest : public ::testing::Test, public UiFixture {
protected:
    // The expectations below repeat these strings as literals, for example "ATK:" and
    // "gear_cowboy_hat", so a changed value here needs the matching change there.
    GearWidgetsTest() {
        Gear.Id = "cowboy_hat";
        Gear.ItemName = "Cowboy Hat";
        Gear.ItemSprite = "gear_cowboy_hat";
        Attack.StatSprite = "stat_attack";
        Attack.StatShortName = "ATK";
    }

    // The tests leave active at its default, so parts start switched on. A later check that a part
    // is hidden therefore proves that the widget hid it.
    engine::GameObject& Child(engine::GameObject& parent, const char* name, bool active = true) {
        auto& o = scene.CreateObject(name, &parent);
        o.SetActive(active);
        return o;
    }
    engine::Image& ImageUnder(engine::GameObject& parent, const char* name) {
        return Child(parent, name).AddComponent<engine::Image>();
    }
    engine::Text& TextUnder(engine::GameObject& parent, const char* name) {
        return Child(parent, name).AddComponent<engine::Text>();
    }
    // A slot with every part, or without the optional marks.
    ItemSlotPanel& Slot(bool withOptionalParts = true) {
        // The slot's root has no parent and each part is a child of it, so hiding a part leaves
        // the slot object itself alone.
        auto& root = scene.CreateObject("Slot");
        auto& slot = root.AddComponent<ItemSlotPanel>();
        slot.pickButton = &AddButton("pick", &root);
        slot.itemImage = &ImageUnder(root, "itemImage");
        slot.backgroundItemImage = &ImageUnder(root, "backgroundItemImage");
        slot.levelText = &TextUnder(root, "levelText");
        slot.equippedPanel = &Child(root, "equippedPanel");
        // Without these the three references stay unset and each form of the slot has to skip
        // them. The equipped panel is not among them and is assigned in both variants.
        if (withOptionalParts) {
            slot.attentionImage = &ImageUnder(root, "attentionImage");
            slot.phantomPanel = &Child(root, "phantomPanel");
            slot.emptyImage = &ImageUnder(root, "emptyImage");
        }
        return slot;
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& part) {
        // Reads the object's own flag, so the active state of a parent does not enter into it. The
        // part must be assigned, because the reference is followed directly.
        return part->GetGameObject().ActiveSelf();
    }
    // For parts held as plain objects rather than components, such as the equipped and phantom
    // panels.
    static bool Shown(const engine::ObjectRef& part) { return part->ActiveSelf(); }

    // The panel gets a root of its own without a parent; the popup test moves it below the popup
    // afterwards.
    ResourcePanel& Resource() {
        auto& root = scene.CreateObject("Resource");
        auto& panel = root.AddComponent<ResourcePanel>();
        panel.backgroundImage = &ImageUnder(root, "background");
        panel.resourceImage = &ImageUnder(root, "icon");
        panel.resourceValueText = &TextUnder(root, "value");
        return panel;
    }
    StatPanel& Stat() {
        auto& root = scene.CreateObject("Stat");
        auto& panel = root.AddComponent<StatPanel>();
        panel.statImage = &ImageUnder(root, "icon");
        panel.statNameText = &TextUnder(root, "name");
        panel.statValueText = &TextUnder(root, "value");
        return panel;
    }

    Client::Data::Equip::EquipmentItemData Gear;
    ::Data::StatData Attack;
    // Differs from white on purpose: the checks that a background is still white would fail if a
    // setter applied this colour.
    const engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(GearWidgetsTest, EachSlotFormShowsItsPartsAndDisableEmptiesTheSlot) {
    ItemSlotPanel& slot = Slot();
    // All the parts are on at this point, so Init has to hide the item parts itself and leave the
    // empty picture showing.
    slot.Init();
    EXPECT_FALSE(Shown(slot.itemImage));
    EXPECT_FALSE(Shown(slot.backgroundItemImage));
    EXPECT_FALSE(Shown(slot.levelText));
    EXPECT_TRUE(Shown(slot.emptyImage));

    // A list item: picture, rarity background, level, the equipped and upgrade marks as asked.
    slot.SetItem(Gear, Red, "slot_rare", 3, "10004", true, 1);
    EXPECT_EQ(slot.itemImage->Sprite.Id, "gear_cowboy_hat");
    EXPECT_EQ(slot.backgroundItemImage->Sprite.Id, "slot_rare");
    EXPECT_EQ(slot.levelText->GetText(), "LVL: 3");
    EXPECT_TRUE(Shown(slot.itemImage) && Shown(slot.backgroundItemImage) && Shown(slot.levelText));
    EXPECT_TRUE(Shown(slot.equippedPanel));
    EXPECT_TRUE(Shown(slot.attentionImage));
    EXPECT_FALSE(Shown(slot.emptyImage));
    EXPECT_EQ(slot.SavedId(), "10004");
    EXPECT_FALSE(slot.IsSet()) << "the list form does not mark the slot as set";
    // The colour is carried, not applied.
    EXPECT_EQ(slot.backgroundItemImage->Color, engine::Color::White());

    // The same seven-argument form with the equipped flag false and an upgrade count of 0 must
    // switch off both marks that the call before switched on.
    slot.SetItem(Gear, Red, "slot_rare", 3, "10004", false, 0);
    EXPECT_FALSE(Shown(slot.equippedPanel));
    EXPECT_FALSE(Shown(slot.attentionImage));

    // A placed item: no equipped mark even over a list item that had one, the phantom hidden, set.
    slot.SetItem(Gear, Red, "slot_rare", 3, "10004", true, 1);
    // Puts the phantom cover on so that the placed form in the next call has something to hide.
    slot.SetPhantomItem(Gear, "slot_epic");
    // This overload takes no equipped flag: the 7 is the level and the last 1 the upgrade count.
    // It replaces the saved id and is the first call here after which the slot counts as set.
    slot.SetItem(Gear, Red, "slot_epic", 7, "10005", 1);
    EXPECT_FALSE(Shown(slot.equippedPanel));
    EXPECT_FALSE(Shown(slot.phantomPanel));
    EXPECT_TRUE(Shown(slot.attentionImage));
    EXPECT_EQ(slot.levelText->GetText(), "LVL: 7");
    EXPECT_EQ(slot.SavedId(), "10005");
    EXPECT_TRUE(slot.IsSet());

    // An item without a level: the level text stays as it was.
    slot.SetItem(Gear, Red, "slot_legendary", 0);
    // The 0 in the four-argument call is the upgrade count, not a level. The 7 of the previous
    // item therefore stays, while the upgrade mark goes off.
    EXPECT_EQ(slot.levelText->GetText(), "LVL: 7");
    EXPECT_EQ(slot.backgroundItemImage->Sprite.Id, "slot_legendary");
    EXPECT_FALSE(Shown(slot.attentionImage));

    slot.Disable();
    EXPECT_FALSE(Shown(slot.itemImage) || Shown(slot.backgroundItemImage) || Shown(slot.levelText));
    EXPECT_FALSE(Shown(slot.equippedPanel) || Shown(slot.attentionImage) || Shown(slot.phantomPanel));
    EXPECT_TRUE(Shown(slot.emptyImage));
    // Disable also clears the set flag that the placed item left on; hiding the pictures alone
    // would not be enough.
    EXPECT_FALSE(slot.IsSet());

    // The phantom preview of an empty slot: both pictures and the cover.
    slot.SetPhantomItem(Gear, "slot_mythical");
    EXPECT_TRUE(Shown(slot.itemImage) && Shown(slot.backgroundItemImage) && Shown(slot.phantomPanel));
    EXPECT_EQ(slot.backgroundItemImage->Sprite.Id, "slot_mythical");
    // A preview changes the pictures only, so a slot showing a phantom still counts as empty.
    EXPECT_FALSE(slot.IsSet());
}

TEST_F(GearWidgetsTest, ASlotWithoutItsOptionalPartsTakesEveryForm) {
    ItemSlotPanel& slot = Slot(false);
    // Runs first, on a slot that never held an item, so that the clearing path meets the unset
    // parts too.
    slot.Disable();
    slot.SetItem(Gear, Red, "slot_rare", 2, "10001", true, 1);
    slot.SetItem(Gear, Red, "slot_rare", 2, "10001", 1);
    slot.SetItem(Gear, Red, "slot_rare", 1);
    slot.SetPhantomItem(Gear, "slot_rare");
    slot.Enable();
    EXPECT_TRUE(Shown(slot.itemImage));
    // The last SetItem passes only an upgrade count of 1, so the level 2 from the calls before it
    // remains. Reading "LVL: 1" here would mean that the two overloads had been mixed up.
    EXPECT_EQ(slot.levelText->GetText(), "LVL: 2");
    // One of the placed forms set the flag, and neither the phantom preview nor Enable takes it
    // back.
    EXPECT_TRUE(slot.IsSet());
}

TEST_F(GearWidgetsTest, ResourceTextsShowAmountsShortagesAndShares) {
    ResourcePanel& panel = Resource();
    // The parts start switched on, so this checks the hiding, and the next setter then has to
    // switch all three on again.
    panel.Disable();
    EXPECT_FALSE(Shown(panel.backgroundImage) || Shown(panel.resourceImage) ||
                 Shown(panel.resourceValueText));

    panel.SetResourceWithColor("item_scroll_hat", 12, Red, "slot_common");
    EXPECT_TRUE(Shown(panel.backgroundImage) && Shown(panel.resourceImage) && Shown(panel.resourceValueText));
    EXPECT_EQ(panel.resourceImage->Sprite.Id, "item_scroll_hat");
    EXPECT_EQ(panel.backgroundImage->Sprite.Id, "slot_common");
    EXPECT_EQ(panel.backgroundImage->Color, engine::Color::White()) << "the colour is not applied";
    EXPECT_EQ(panel.resourceValueText->GetText(), "x12");
    panel.SetResourceWithColor("item_crystal", 2500, Red, "slot_common");
    // From the thousands on the amount is shortened: 2500 / 1000 = 2.5, written with two decimals
    // as 2.50k, and the "x" stays in front.
    EXPECT_EQ(panel.resourceValueText->GetText(), "x2.50k");

    // Value is what the player has and Needed what is asked for. Only a value below the need is
    // coloured, and the colour covers the first number alone. 10 of 12.5 is short, and the need is
    // printed rounded as 13; 12000 becomes 12.0k, with one decimal where 2500 gets two.
    struct Case {
        double Value, Needed;
        const char* Text;
    } cases[] = {
        {40, 30, "40/30"},
        {30, 30, "30/30"},  // exactly enough is no shortage
        {10, 12.5, "<color=#ef3143>10</color>/13"},
        {2500, 12000, "<color=#ef3143>2.50k</color>/12.0k"},
    };
    for (const Case& c : cases) {
        // Hides the panel before each case, so the visibility check below proves that the setter
        // itself switches the text on.
        panel.Disable();
        panel.SetResourceWithNeeded("item_crystal", c.Value, c.Needed);
        EXPECT_EQ(panel.resourceValueText->GetText(), c.Text) << c.Value << " of " << c.Needed;
        EXPECT_TRUE(Shown(panel.resourceValueText));
    }

    // 2.5 * 10 = 25, printed as a percentage without the "x" of an amount.
    panel.SetResource("stat_attack", 2.5);
    EXPECT_EQ(panel.resourceValueText->GetText(), "25%") << "ten times the value";
}

TEST_F(GearWidgetsTest, StatTextsShowTheValueAndTheNextLevelsGain) {
    StatPanel& panel = Stat();
    panel.SetStat(Attack, 1234.4f);
    EXPECT_EQ(panel.statImage->Sprite.Id, "stat_attack");
    // The plain form puts a colon after the short name; the percent form below leaves it out.
    EXPECT_EQ(panel.statNameText->GetText(), "ATK:");
    EXPECT_EQ(panel.statValueText->GetText(), "1.23k");

    // Both numbers are multiplied by 10 and printed with one decimal, so 2.0 gives +20.0%. The
    // last row is an exact half: 0.125 * 10 = 1.25 must come out as 1.3, which a formatter
    // rounding halves to the even digit would print as 1.2.
    struct Case {
        float Value, Additional;
        const char* Text;
    } cases[] = {
        {2.0f, 2.5f, "+20.0% <color=#13fcc4>(+25.0%)</color>"},
        {0.25f, 0.0f, "+2.5%"},   // no next level: no gain shown
        {3.0f, -1.0f, "+30.0%"},  // nor for a smaller one
        {0.125f, 0.13f, "+1.3% <color=#13fcc4>(+1.3%)</color>"},
    };
    for (const Case& c : cases) {
        panel.SetStatInPercent(Attack, c.Value, c.Additional);
        EXPECT_EQ(panel.statNameText->GetText(), "ATK");
        EXPECT_EQ(panel.statValueText->GetText(), c.Text) << c.Value << ", " << c.Additional;
    }
}

TEST_F(GearWidgetsTest, TheUncalledPanelsAndTheSetTitle) {
    auto& bonusRoot = scene.CreateObject("Bonus");
    auto& bonus = bonusRoot.AddComponent<BonusStatPanel>();
    bonus.statImage = &ImageUnder(bonusRoot, "icon");
    bonus.statValueText = &TextUnder(bonusRoot, "value");
    bonus.SetStat("stat_evasion", 0.35f);
    EXPECT_EQ(bonus.statImage->Sprite.Id, "stat_evasion");
    // 0.35 * 10 = 3.5: the same factor of ten as in the percent texts, but with neither a plus nor
    // a percent sign.
    EXPECT_EQ(bonus.statValueText->GetText(), "3.5");

    auto& statsRoot = scene.CreateObject("Stats");
    auto& stats = statsRoot.AddComponent<StatsPanel>();
    for (int i = 0; i < 3; ++i)
        stats._statPanels.emplace_back(&Child(statsRoot, "stat").AddComponent<StatPanel>());
    // Six modifiers for three panels: the zero, the NaN and the negative one do not count, which
    // leaves 1.5, 3 and 4. If those skipped entries used up panels, the first one would stay
    // hidden.
    stats.SetStats({{0.0f}, {1.5f}, {std::numeric_limits<float>::quiet_NaN()}, {-2.0f}, {3.0f}, {4.0f}});
    EXPECT_TRUE(Shown(stats._statPanels[0]));
    EXPECT_TRUE(Shown(stats._statPanels[1]));
    EXPECT_TRUE(Shown(stats._statPanels[2])) << "three modifiers that count fill the three panels";
    // A shorter list must also switch off the panels that the previous call filled.
    stats.SetStats({{2.0f}});
    EXPECT_TRUE(Shown(stats._statPanels[0]));
    EXPECT_FALSE(Shown(stats._statPanels[1]));
    stats.Disable();
    EXPECT_FALSE(Shown(stats._statPanels[0]));

    auto& setRoot = scene.CreateObject("Set");
    auto& set = setRoot.AddComponent<SetPanel>();
    set.setNameText = &TextUnder(setRoot, "title");
    set.UpdateData(Client::Data::SetType::Vampire);
    // The title is the name of the set type followed by "Set".
    EXPECT_EQ(set.setNameText->GetText(), "Vampire Set");
}

TEST_F(GearWidgetsTest, ThePopupNamesWhatIsMissingAndItsOkButtonClosesIt) {
    auto& root = scene.CreateObject("YouNeed");
    // The root stays off while the parts are assigned, so its first activation comes only after
    // the popup is complete.
    root.SetActive(false);
    auto& popup = root.AddComponent<YouNeedScreen>();
    ResourcePanel& slot = Resource();
    slot.GetGameObject().SetParent(&root);
    popup.slot = &slot;
    popup.descriptionText = &TextUnder(root, "description");
    ActionButton& ok = AddButton("ok", &root);
    popup.okButton = &ok;

    Client::Data::Equip::ScrollItemData scroll;
    scroll.ItemName = "Gloves Scroll";
    scroll.ItemSprite = "item_scroll_gloves";
    // The popup is filled while it is still off, so the texts and sprites must not depend on an
    // activation.
    popup.UpdateData(scroll, Red, "slot_rare", 3);
    EXPECT_EQ(popup.descriptionText->GetText(), "3 more Gloves Scroll");
    // The inner panel writes the amount in its own "x" format, while the description uses the bare
    // number.
    EXPECT_EQ(slot.resourceValueText->GetText(), "x3");
    EXPECT_EQ(slot.resourceImage->Sprite.Id, "item_scroll_gloves");
    EXPECT_EQ(slot.backgroundImage->Sprite.Id, "slot_rare");

    // Shown twice, the ok button still closes it once per tap.
    root.SetActive(true);
    // Going off and on again repeats whatever the popup does on activation; a handler added a
    // second time would show in the count at the end.
    root.SetActive(false);
    root.SetActive(true);
    // Gives the button a frame for its first start before it is tapped.
    Frame();
    // Raises the click on the button component itself, without going through the toolkit button's
    // Press.
    ok.OnOnClickEvent();
    EXPECT_FALSE(root.ActiveSelf());
    // Opens the popup once more to show that closing it did not drop the subscription.
    root.SetActive(true);
    ok.OnOnClickEvent();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(ok.ClickEvent.Count(), 2) << "the close and the click animation, each once";
}

}  // namespace
