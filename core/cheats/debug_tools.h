#pragma once
// Small debugging and development helpers: a component that removes its object outside
// development builds, an empty passwords component, debug-console options, first-name lists,
// animation helpers and three singleton bases.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/utility/utility_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ecs/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace _Game::Debug {

// Removes its own object when it starts, unless the game is a development build or runs in
// the editor.
class DestroyInReleaseBuild : public engine::Component {
public:
    // Whether this build is a development one (builds with assertions are); tests may change it.
    static bool IsDevelopmentBuild;
    // Whether the game runs inside the editor; never, here.
    static bool IsEditor;

    void Start() override;
};

}  // namespace _Game::Debug

namespace Client {
class Passwords : public engine::Component {};
}  // namespace Client

namespace Infrastructure::DebugConsole {
class DebugConsoleOptions {
public:
    float MyProperty = 0.5f;
    float MyRangeProperty = 0.0f;
};
}  // namespace Infrastructure::DebugConsole

namespace Client::DevTools::MyTools {

// 152 first names in alphabetical groups.
inline constexpr std::array<std::string_view, 152> FirstNames = {
    "Aaron",    "Abigail", "Adam",     "Adrian",   "Alice",    "Amelia",  "Andrew",  "Anna",     "Arthur",
    "Ava",      "Bella",   "Benjamin", "Blake",    "Bonnie",   "Brandon", "Brian",   "Brooke",   "Bruno",
    "Caleb",    "Camila",  "Carl",     "Caroline", "Charles",  "Chloe",   "Claire",  "Colin",    "Connor",
    "Daisy",    "Daniel",  "David",    "Diana",    "Dominic",  "Dylan",   "Edward",  "Eleanor",  "Elena",
    "Elijah",   "Ella",    "Emily",    "Emma",     "Ethan",    "Evelyn",  "Felix",   "Fiona",    "Florence",
    "Frank",    "Freya",   "Gabriel",  "Gemma",    "George",   "Grace",   "Gregory", "Hannah",   "Harold",
    "Harper",   "Harry",   "Hazel",    "Henry",    "Holly",    "Hugo",    "Ian",     "Isaac",    "Isabel",
    "Ivy",      "Jack",    "Jacob",    "James",    "Jasmine",  "Jasper",  "Jessica", "John",     "Joseph",
    "Julia",    "Justin",  "Karen",    "Kate",     "Kevin",    "Kira",    "Kyle",    "Laura",    "Leo",
    "Liam",     "Lily",    "Logan",    "Lucas",    "Lucy",     "Luke",    "Madison", "Marcus",   "Maria",
    "Mason",    "Matthew", "Maya",     "Megan",    "Mia",      "Michael", "Miles",   "Natalie",  "Nathan",
    "Nicholas", "Nina",    "Noah",     "Nora",     "Oliver",   "Olivia",  "Oscar",   "Owen",     "Paige",
    "Patrick",  "Paul",    "Penelope", "Peter",    "Phoebe",   "Quentin", "Quinn",   "Rachel",   "Rebecca",
    "Richard",  "Robert",  "Rose",     "Ruby",     "Ryan",     "Samuel",  "Sarah",   "Scarlett", "Sebastian",
    "Sophia",   "Stella",  "Steven",   "Tessa",    "Theodore", "Thomas",  "Tristan", "Tyler",    "Uma",
    "Ursula",   "Valerie", "Victor",   "Vincent",  "Violet",   "Walter",  "Wendy",   "William",  "Willow",
    "Xavier",   "Xena",    "Yara",     "Yvonne",   "Zachary",  "Zara",    "Zeke",    "Zoe",
};

class BotNames {
public:
    static inline const std::vector<std::string> names{FirstNames.begin(), FirstNames.end()};
    // A name at a random index from 0 to the count, the count excluded.
    static std::string GetRandom() { return names[engine::Random::Range(0, static_cast<int>(names.size()))]; }
};

class Names {
public:
    static inline const std::vector<std::string> names{FirstNames.begin(), FirstNames.end()};
    static std::string GetRandom() { return names[engine::Random::Range(0, static_cast<int>(names.size()))]; }
};

// The animation helpers again, under the development tools.
class AnimationTools : public Utility::Animation {};

}  // namespace Client::DevTools::MyTools

// A data asset with one shared instance.
template <class T>
class SingletonDataAsset {
public:
    static inline T* Instance = nullptr;
    void CreateInstance() { Instance = static_cast<T*>(this); }
};

// A scene component of which one instance lives, marked to be kept across scene changes; a
// later one removes its own object when it starts.
template <class T>
class DontDestroySingleton : public engine::Component {
public:
    static inline T* Instance = nullptr;

    void Start() override {
        if (!Instance) {
            Instance = static_cast<T*>(this);
            _keptAcrossScenes = true;
        } else {
            engine::Destroy(&GetGameObject());
        }
    }
    void OnDestroy() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
    bool IsKeptAcrossScenes() const { return _keptAcrossScenes; }

private:
    bool _keptAcrossScenes = false;
};

// A scene component found on demand: the one component of type T in the scene.
template <class T>
class SceneComponentSingleton : public engine::Component {
public:
    // The stored instance; without one, the single T of the scene (an error and null when the
    // scene has none or several).
    static T* Instance() {
        if (!instance) instance = FindSingle();
        return instance;
    }
    static bool IsInstanceExist() { return instance != nullptr; }
    // The scene searched; set by the first component that starts, or by the caller.
    static inline engine::Scene* SearchScene = nullptr;

    void Start() override {
        if (!SearchScene) SearchScene = GetScene();
        if (instance && instance != static_cast<T*>(this)) {
            engine::Destroy(this);
            return;
        }
        instance = FindSingle();
    }
    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

protected:
    static inline T* instance = nullptr;

private:
    static T* FindSingle() {
        std::vector<T*> found = SearchScene ? SearchScene->FindObjectsOfType<T>() : std::vector<T*>{};
        if (found.size() == 1) return found.front();
        if (found.empty())
            engine::Log::Error(
                engine::Str("Нет ни одного экземпляра ", engine::ecs::TypeName<T>(), " на сцене!"));
        else
            engine::Log::Error(engine::Str("На сцене больше одного экземпляра ", engine::ecs::TypeName<T>()));
        return nullptr;
    }
};
