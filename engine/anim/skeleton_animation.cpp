/*
 * Loads skeleton data from JSON into a shared library and plays named animations on numbered
 * tracks, tracking only time, completion and the current skin. Data enters through LoadJson or Add
 * and is held as shared immutable objects, which a component picks up by name in Awake or receives
 * through SetData. Update feeds the frame time to Tick, which advances the front entry of each
 * track, reports completions to the listeners and hands over to queued entries. Listeners run in
 * the middle of Tick and may change the tracks, so each track carries a version number that lets
 * Tick notice a replaced entry.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine::anim {

// The pointer refers into the map, so it lasts only as long as this data does. Null means unknown,
// which keeps a missing name apart from an animation whose duration is 0.
const float* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = Animations.find(name);
    return it == Animations.end() ? nullptr : &it->second;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(Skins.begin(), Skins.end(), name) != Skins.end();
}

SkeletonDataLibrary& SkeletonDataLibrary::Instance() {
    static SkeletonDataLibrary library;
    return library;
}

bool SkeletonDataLibrary::LoadJson(const Json& document, const std::string& file,
                                   std::vector<std::string>& errors) {
    auto list = document.is_object() ? document.find("skeletons") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        errors.push_back(Str(file, ": expected { \"skeletons\": [ ... ] }"));
        return false;
    }
    bool allOk = true;
    for (const auto& j : *list) {
        SkeletonData d;
        bool ok = true;
        // Marks this skeleton as bad without leaving the loop body, so one load reports several
        // mistakes in the same skeleton.
        auto fail = [&](const std::string& what) {
            errors.push_back(Str(file, ": skeleton '", d.Name.empty() ? "?" : d.Name, "': ", what));
            ok = false;
        };
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            fail("needs a \"name\" string");
            // Set by hand because the continue skips the check of ok at the bottom of the loop.
            allOk = false;
            continue;
        }
        d.Name = j["name"].get<std::string>();
        if (j.contains("animations")) {
            if (!j["animations"].is_object())
                fail("\"animations\" must map names to durations in seconds");
            else
                for (auto& [name, v] : j["animations"].items()) {
                    // A duration of 0 is accepted; Tick completes such an entry as soon as it
                    // starts, unless it loops.
                    if (!v.is_number() || v.get<double>() < 0.0)
                        fail(Str("animation '", name, "': duration must be a number of at least 0"));
                    else
                        d.Animations[name] = v.get<float>();
                }
        }
        if (j.contains("skins")) {
            if (!j["skins"].is_array())
                fail("\"skins\" must be a list of names");
            else
                for (const auto& s : j["skins"]) {
                    if (s.is_string())
                        d.Skins.push_back(s.get<std::string>());
                    else
                        fail("\"skins\" must be a list of names");
                }
        }
        // Must come after the skins are read, since the default is checked against that list.
        // Without the key the first skin is the default; with no skins it stays empty.
        if (j.contains("defaultSkin")) {
            if (!j["defaultSkin"].is_string() || !d.HasSkin(j["defaultSkin"].get<std::string>()))
                fail("\"defaultSkin\" must name one of the skins");
            else
                d.DefaultSkin = j["defaultSkin"].get<std::string>();
        } else if (!d.Skins.empty()) {
            d.DefaultSkin = d.Skins.front();
        }
        // Each skeleton stands alone: valid ones are stored even when another makes the load
        // return false.
        if (ok)
            Add(std::move(d));
        else
            allOk = false;
    }
    return allOk;
}

bool SkeletonDataLibrary::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    auto json = ReadJsonFile(path, errors, /*parseErrorLead=*/"");
    return json && LoadJson(*json, path, errors);
}

void SkeletonDataLibrary::Add(SkeletonData data) {
    // Copied first because the move below empties data.Name. Adding an existing name replaces the
    // library's entry, while components that hold the old data keep it alive and unchanged.
    std::string name = data.Name;
    _data[name] = std::make_shared<const SkeletonData>(std::move(data));
}

std::shared_ptr<const SkeletonData> SkeletonDataLibrary::Find(std::string_view name) const {
    auto it = _data.find(name);
    return it == _data.end() ? nullptr : it->second;
}

// ---- SkeletonAnimation --------------------------------------------------------------------

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    // Entries hold durations taken from the previous data, so they cannot outlive it. Listeners
    // stay registered.
    _tracks.clear();
    _skin = _data ? _data->DefaultSkin : std::string();
    _visibleSkin = _skin;
}

void SkeletonAnimation::Awake() {
    // Data given earlier through SetData, or carried over by the copy constructor, wins over the
    // name. A failed lookup is logged and leaves the component without data.
    if (!_data && !SkeletonDataName.empty()) {
        auto data = SkeletonDataLibrary::Instance().Find(SkeletonDataName);
        if (!data)
            Log::Error(Str("SkeletonAnimation on '", GetGameObject().Path(), "': unknown skeleton data '",
                           SkeletonDataName, "'"));
        SetData(std::move(data));
    }
    if (!InitialSkin.empty()) {
        SetSkin(InitialSkin);
        // SetSkin alone would leave the default skin showing, because SetData has already made it
        // visible.
        SetSlotsToSetupPose();
    }
    // An animation put on track 0 before waking is kept.
    if (!InitialAnimation.empty() && !Current(0)) SetAnimation(0, InitialAnimation, Loop);
}

void SkeletonAnimation::Update() {
    Tick(Time::DeltaTime());
}

// Writes duration only on success; op names the calling operation in the error line.
bool SkeletonAnimation::Resolve(std::string_view name, float& duration, const char* op) const {
    const float* d = _data ? _data->FindAnimation(name) : nullptr;
    if (!d) {
        Log::Error(Str("SkeletonAnimation '", _data ? _data->Name : std::string("(no data)"), "': ", op,
                       " of unknown animation '", name, "'"));
        return false;
    }
    duration = *d;
    return true;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    float d = 0.0f;
    return Resolve(name, d, "duration") ? d : 0.0f;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
    if (track < 0) return nullptr;
    if (static_cast<size_t>(track) >= _tracks.size()) {
        if (!create) return nullptr;
        // Creates the lower tracks too: asking for track 3 on an empty skeleton makes 0 to 3.
        // Growing can move the tracks, so Track pointers and references must not be kept across
        // it.
        _tracks.resize(static_cast<size_t>(track) + 1);
    }
    return &_tracks[static_cast<size_t>(track)];
}

const SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return &_tracks[static_cast<size_t>(track)];
}

const TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    float duration = 0.0f;
    Track* t = TrackAt(track, true);
    // An unknown name returns before anything is cleared, so the track goes on playing what it
    // had. A negative track gives null without an error line.
    if (!t || !Resolve(name, duration, "SetAnimation")) return nullptr;
    t->Entries.clear();
    // Tells a Tick that is waiting on a listener that its current entry is gone.
    ++t->Version;
    t->Entries.push_back({std::string(name), loop, duration, 0.0f, 0.0f, false});
    // Points into the track's vector, so it is valid only until the entries next change.
    return &t->Entries.front();
}

const TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    float duration = 0.0f;
    Track* t = TrackAt(track, true);
    if (!t || !Resolve(name, duration, "AddAnimation")) return nullptr;
    TrackEntry e{std::string(name), loop, duration, 0.0f, 0.0f, false};
    if (t->Entries.empty()) {
        e.Delay = std::max(0.0f, delay);
        // Counts up from below zero: a delay of 0.5 starts at -0.5, and the animation begins when
        // the time reaches 0.
        e.TrackTime = -e.Delay;
    } else {
        const TrackEntry& previous = t->Entries.back();
        // With a previous duration of 0.5, a delay of 0 gives 0.5, -0.1 gives 0.4 and -1 gives 0.
        // After a looping entry, a delay of 0 therefore means one round.
        e.Delay = delay > 0.0f ? delay : std::max(0.0f, previous.Duration + delay);
    }
    t->Entries.push_back(e);
    return &t->Entries.back();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (Track* t = TrackAt(track, false)) {
        t->Entries.clear();
        ++t->Version;
    }
}

const TrackEntry* SkeletonAnimation::Current(int track) const {
    const Track* t = TrackAt(track);
    return t && !t->Entries.empty() ? &t->Entries.front() : nullptr;
}

int SkeletonAnimation::QueuedCount(int track) const {
    const Track* t = TrackAt(track);
    return t && !t->Entries.empty() ? static_cast<int>(t->Entries.size()) - 1 : 0;
}

int SkeletonAnimation::AddCompleteListener(std::function<void(const TrackEntry&)> handler) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(handler)});
    return id;
}

void SkeletonAnimation::RemoveCompleteListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

void SkeletonAnimation::FireComplete(const TrackEntry& e) {
    const TrackEntry copy = e;  // a handler may change the track
    // Handlers may add or remove listeners while this runs. One removed now is still called this
    // time, and one added now first hears the next completion.
    const auto listeners = _listeners;
    for (const auto& l : listeners)
        if (l.Handler) l.Handler(copy);
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!_data || !_data->HasSkin(name)) {
        Log::Error(Str("SkeletonAnimation '", _data ? _data->Name : std::string("(no data)"),
                       "': unknown skin '", name, "'"));
        return false;
    }
    _skin = std::string(name);
    // With nothing shown yet the skin appears at once; otherwise it waits for SetSlotsToSetupPose.
    if (_visibleSkin.empty()) _visibleSkin = _skin;
    return true;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    _visibleSkin = _skin;
}

void SkeletonAnimation::Tick(float dt) {
    // Written as a negated comparison so that NaN also becomes 0. A step of 0 still runs the loop
    // and can complete an entry of zero duration.
    if (!(dt > 0.0f)) dt = 0.0f;
    dt *= TimeScale > 0.0f ? TimeScale : 0.0f;
    for (size_t ti = 0; ti < _tracks.size(); ++ti) {
        float remaining = dt;
        // Each pass advances the current entry; a queued entry whose start falls inside this
        // step takes over and gets the rest of the step.
        for (int guard = 0; guard < 64; ++guard) {
            auto& entries = _tracks[ti].Entries;
            if (entries.empty()) break;
            TrackEntry& cur = entries.front();
            // Taken before any handler runs, to be compared afterwards.
            const int version = _tracks[ti].Version;
            const float before = cur.TrackTime;
            float step = remaining;
            bool handOver = false;
            if (entries.size() > 1 && before + step >= entries[1].Delay) {
                // Stops the current entry exactly where the next begins. At 0.4 with a next delay
                // of 0.5 and a step of 0.25, it advances 0.1 and passes on 0.15. If the delay
                // already lies behind, the step is 0 and the handover is immediate.
                step = std::max(0.0f, entries[1].Delay - before);
                handOver = true;
            }
            cur.TrackTime = before + step;
            if (cur.Duration > 0.0f && cur.TrackTime > 0.0f) {
                if (cur.Loop) {
                    // Counts the round ends crossed in this step. With a duration of 0.5, going
                    // from 0.4 to 1.1 gives a = 0 and b = 2, so two completions fire.
                    const long a = before <= 0.0f ? 0 : static_cast<long>(before / cur.Duration);
                    const long b = static_cast<long>(cur.TrackTime / cur.Duration);
                    for (long k = a; k < b; ++k) FireComplete(cur);
                } else if (!cur.Completed && cur.TrackTime >= cur.Duration) {
                    // Set before firing, so handlers see it in their copy and later ticks do not
                    // fire again while the time runs on.
                    cur.Completed = true;
                    FireComplete(cur);
                }
            } else if (cur.Duration <= 0.0f && cur.TrackTime >= 0.0f && !cur.Completed && !cur.Loop) {
                cur.Completed = true;
                FireComplete(cur);
            }
            if (ti >= _tracks.size()) break;  // a handler cleared the skeleton
            // Looked up afresh, since a handler may have resized the tracks or changed the
            // entries. If the version differs, the new entry must not be erased by the handover
            // planned for the old one.
            auto& now = _tracks[ti].Entries;
            if (!handOver || now.size() < 2 || _tracks[ti].Version != version) break;
            remaining -= step;
            now.erase(now.begin());
            ++_tracks[ti].Version;
            now.front().TrackTime = 0.0f;
            if (remaining <= 0.0f) break;
        }
    }
}

}  // namespace engine::anim
