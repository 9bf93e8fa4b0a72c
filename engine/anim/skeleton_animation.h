#pragma once
// Skeletal-animation stand-in: a skeleton plays named animations on tracks (the game uses track
// 0), set at once or queued to follow, and wears a named skin. Only names and timing are
// modelled; the renderer shows the skin and the animation by name. Skeleton data is authored in
// content as JSON:
//
//   { "skeletons": [ { "name": "Hero",
//                      "animations": { "idle": 1.0, "attack": 0.5, "go_horse": 1.2 },
//                      "skins": [ "default", "Enemy_1" ], "defaultSkin": "default" } ] }
//
// (animation durations in seconds).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace engine::anim {

struct SkeletonData {
    std::string Name;
    std::map<std::string, float, std::less<>> Animations;  // name -> duration
    std::vector<std::string> Skins;
    std::string DefaultSkin;

    // Duration of an animation, or nothing for an unknown name.
    const float* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
};

class SkeletonDataLibrary {
public:
    static SkeletonDataLibrary& Instance();
    // Reads { "skeletons": [ ... ] }; bad entries are reported ("file: skeleton 'X': ...") and
    // skipped.
    bool LoadJson(const Json& document, const std::string& file, std::vector<std::string>& errors);
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    void Add(SkeletonData data);
    std::shared_ptr<const SkeletonData> Find(std::string_view name) const;
    void Clear() { _data.clear(); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> _data;
};

// One animation playing or waiting on a track.
struct TrackEntry {
    std::string Animation;
    bool Loop = false;
    float Duration = 0.0f;
    // Seconds after the previous entry started (for the first entry: after it was set) at which
    // this one starts.
    float Delay = 0.0f;
    // Seconds since it started (negative while it waits for its delay).
    float TrackTime = 0.0f;
    bool Completed = false;  // a non-looping entry that has played to its end
};

class SkeletonAnimation : public Component {
public:
    // Content fields.
    std::string SkeletonDataName;  // "SkeletonData": name in SkeletonDataLibrary
    std::string InitialSkin;       // empty: the data's default skin
    std::string InitialAnimation;  // set on track 0 when the skeleton wakes, if given
    bool Loop = true;              // of the initial animation
    float TimeScale = 1.0f;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o)
        : Component(o),
          SkeletonDataName(o.SkeletonDataName),
          InitialSkin(o.InitialSkin),
          InitialAnimation(o.InitialAnimation),
          Loop(o.Loop),
          TimeScale(o.TimeScale),
          _data(o._data) {}

    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return _data.get(); }
    // Duration of a named animation; 0 with an error line for an unknown name.
    float AnimationDuration(std::string_view name) const;

    // Replaces whatever the track plays with the animation, from its start. Null (and an error
    // line) for an unknown animation.
    const TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues the animation after the track's last entry: it starts delay seconds after that
    // entry starts (delay <= 0: that entry's duration plus delay). On an empty track it starts
    // delay seconds from now.
    const TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    // The entry playing (or waiting to start) on a track, or null.
    const TrackEntry* Current(int track) const;
    // Entries queued behind the current one.
    int QueuedCount(int track) const;

    // Called for every entry that plays to its end (each round for looping ones).
    int AddCompleteListener(std::function<void(const TrackEntry&)> handler);
    void RemoveCompleteListener(int id);

    // Skins: the skin set on the skeleton, and the one its slots show. Slots take a new skin's
    // attachments when they are put back to the set-up pose (or when no skin was shown yet).
    bool SetSkin(std::string_view name);
    const std::string& Skin() const { return _skin; }
    const std::string& VisibleSkin() const { return _visibleSkin; }
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    void Tick(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Track {
        std::vector<TrackEntry> Entries;  // [0] is current
        int Version = 0;                  // changes whenever the current entry is replaced
    };
    struct Listener {
        int Id;
        std::function<void(const TrackEntry&)> Handler;
    };
    Track* TrackAt(int track, bool create);
    const Track* TrackAt(int track) const;
    bool Resolve(std::string_view name, float& duration, const char* op) const;
    void FireComplete(const TrackEntry& e);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
    std::string _skin;
    std::string _visibleSkin;
    std::vector<Listener> _listeners;
    int _nextListenerId = 1;
};

}  // namespace engine::anim
