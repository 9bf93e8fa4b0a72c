#pragma once
// The card of one world: chapter number, name and difficulty, the world's picture, and the marks
// of a locked, completed or current world. The main menu shows the current world on one; the
// world carousel has one per world, in table order.
#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_records.h"

namespace Data {
class WorldData;
class PlayerData;
}  // namespace Data

class WorldPanel : public engine::Component {
public:
    // The colour each difficulty's name is written in.
    class TextColorByWorldDifficulty
        : public Client::SerializableDictionary<Client::Data::Difficulty, engine::Color> {};

    engine::Ref<engine::Text> chapterNumText;
    engine::Ref<engine::Text> chapterNameText;
    engine::Ref<engine::Text> chapterDifficultyText;
    engine::Ref<engine::Image> worldImage;
    engine::ObjectRef lockGo;
    engine::ObjectRef raysGo;
    engine::ObjectRef completedGo;
    engine::ObjectRef heroImage;
    TextColorByWorldDifficulty TextColorByDifficulty;

    WorldPanel() = default;
    WorldPanel(const WorldPanel&) = default;

    engine::Image* WorldImage() const { return worldImage.Get(); }

    // First wake: the world image gets a material of its own, so greying greys this card alone.
    void Awake() override;

    // The card of a world seen from the world the start button plays: current, locked (greyed)
    // beyond it, completed before it.
    void UpdateInfoByData(const ::Data::WorldData& worldData, int currentWorld);
    // The same with the locks following the furthest world reached: locked and greyed beyond
    // it, completed before it; the rays and the hero still mark the current world.
    void UpdateInfoByData(const ::Data::WorldData& worldData, int currentWorld, int reachedWorld);

    // The furthest world the player has reached, which every world up to may be played: the
    // current one, or the one after the last completed (the last world at most).
    static int FurthestReachedWorld(const ::Data::PlayerData& player, int worldCount);

private:
    // The image's own material; a copied card makes its own again.
    struct OwnMaterial {
        Client::Infrastructure::UI::BaseUI::GrayscaleColorImageUiElement Grey;
        bool Made = false;
        OwnMaterial() = default;
        OwnMaterial(const OwnMaterial&) {}
        OwnMaterial& operator=(const OwnMaterial&) { return *this; }
    };
    OwnMaterial _mat;
};
