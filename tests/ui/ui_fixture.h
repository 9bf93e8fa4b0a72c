#pragma once
// A small interface scene for the kit and registry tests: a running scene, a show/hide
// controller, the audio service over a backend that notes each play in a shared journal, and a
// routine runner that the frames resume.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/services/audio/audio_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/audio_data.h"
#include "engine/anim/animator.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/time.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/registry/game_ui.h"

namespace ui_test {

using Client::Infrastructure::UI::BaseUI::ActionButton;
using Client::Infrastructure::UI::BaseUI::BaseScreen;
using Client::Infrastructure::UI::BaseUI::UIElement;

// The shape every interface controller has: "IsShow" moves between "Hide" and "Show", and
// buttons have the trigger "OnClick".
inline std::shared_ptr<engine::anim::ControllerDesc> ShowHideController(bool withHideState = true) {
    auto d = std::make_shared<engine::anim::ControllerDesc>();
    d->Name = "ShowHide";
    d->Parameters = {{"IsShow", engine::anim::ParameterType::Bool, false},
                     {"OnClick", engine::anim::ParameterType::Trigger, false}};
    const std::string closed = withHideState ? "Hide" : "Closed";
    d->DefaultState = closed;
    d->States = {{closed, 0.25f, false, {}}, {"Show", 0.25f, false, {}}};
    d->Transitions = {{closed, "Show", 0.1f, std::nullopt, {{"IsShow", true}}},
                      {"Show", closed, 0.1f, std::nullopt, {{"IsShow", false}}}};
    return d;
}

// Notes "sound" in the journal, with whether the button's "OnClick" was already set.
class JournalBackend : public engine::audio::NullAudioBackend {
public:
    std::vector<std::string>* Journal = nullptr;
    std::function<std::string()> Describe;
    void Play(engine::audio::SourceId source, float volume, float pitch) override {
        NullAudioBackend::Play(source, volume, pitch);
        if (Journal) Journal->push_back(Describe ? "sound" + Describe() : "sound");
    }
};

class UiFixture {
public:
    UiFixture() {
        engine::Time::Reset();
        std::string error;
        _clips.Add("beep",
                   engine::Json::parse(R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.05}]})"),
                   &error);
        Client::Data::Sound click;
        click.name = "ui_click";
        click.clip = "beep";
        click.mixer = "Effects";
        Audio.uiSounds = {click};
        Shared.PlayerData = &Player;
        Shared.AudioData = &Audio;
        Backend.Journal = &Journal;
        AudioService = std::make_unique<Client::AudioService>(Shared, Backend, _clips);
        UIElement::SetRoutineRunner(&Routines);
        engine::tween::TweenManager::SetCurrent(&Tweens);
        Registry = &scene.CreateObject("GameUI").AddComponent<Client::GameUI>();
    }
    ~UiFixture() {
        UIElement::SetRoutineRunner(nullptr);
        engine::tween::TweenManager::SetCurrent(nullptr);
    }

    engine::GameObject& RegistryObject() { return Registry->GetGameObject(); }

    // An object under the parent with a show/hide controller and a component T.
    template <class T>
    T& Add(const std::string& name, engine::GameObject* parent, bool active = true,
           bool withHideState = true) {
        auto& object = scene.CreateObject(name, parent ? parent : &RegistryObject());
        object.SetActive(active);
        auto& animator = object.AddComponent<engine::anim::Animator>();
        animator.SetController(ShowHideController(withHideState));
        return object.AddComponent<T>();
    }
    // An action button: the toolkit button, then the kit button.
    template <class T = ActionButton>
    T& AddButton(const std::string& name, engine::GameObject* parent) {
        auto& object = scene.CreateObject(name, parent);
        object.AddComponent<engine::anim::Animator>().SetController(ShowHideController());
        object.AddComponent<engine::Button>();
        return object.AddComponent<T>();
    }

    void Inject() { Registry->Inject(&Shared, &Bus, nullptr, AudioService.get(), nullptr); }

    // One frame: the scene (starts, animators), then the routines.
    void Frame(float dt = 0.05f) {
        engine::Time::BeginFrame(dt);
        scene.Update();
        Routines.ResumeAll();
        scene.FlushDestroys();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    int ClickSounds() const {
        return static_cast<int>(Backend.CallsOf(engine::audio::AudioCall::Kind::Play).size());
    }

    std::vector<std::string> Journal;
    ::Data::PlayerData Player;
    Client::Data::AudioData Audio;
    Client::Data::Core::SharedData Shared;
    JournalBackend Backend;
    std::unique_ptr<Client::AudioService> AudioService;
    Client::UserInterfaceEventBus Bus;
    engine::RoutineRunner Routines;
    engine::tween::TweenManager Tweens;
    engine::Scene scene{"UiTest"};
    Client::GameUI* Registry = nullptr;

private:
    engine::audio::ClipLibrary _clips;
};

}  // namespace ui_test
