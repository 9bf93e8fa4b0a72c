/*
 * Checks how presses and releases become per-frame edges in InputState, mostly with a
 * ScriptedInput feeding it. A frame is always BeginFrame first, which ends the edges of the
 * previous frame, and then the new events. The tests turn each frame into a short string such as
 * "DH" and compare the whole sequence, so an edge that is late, missing or repeated shows up by
 * its position. The last tests cover the global Input, which has to be reset around its use, and
 * the key names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace {

using engine::InputState;
using engine::Key;
using engine::ScriptedInput;
using engine::Vector2;

// One letter per frame: D down, H held, U up, '.' none of them; pointer or a key.
std::string PointerEdges(const InputState& s) {
    // The flags are not exclusive: the frame of a press gives "DH", since a pointer that just went
    // down is also held.
    std::string r;
    if (s.PointerDown()) r += 'D';
    if (s.PointerHeld()) r += 'H';
    if (s.PointerUp()) r += 'U';
    return r.empty() ? "." : r;
}
std::string KeyEdges(const InputState& s, Key k) {
    std::string r;
    if (s.KeyDown(k)) r += 'D';
    if (s.KeyHeld(k)) r += 'H';
    if (s.KeyUp(k)) r += 'U';
    return r.empty() ? "." : r;
}

TEST(ScriptedInput, PointerEdgesFrameByFrame) {
    struct Case {
        const char* Name;
        std::vector<std::vector<engine::InputEvent::Type>> Frames;  // events per frame
        std::vector<std::string> Expected;
    };
    using T = engine::InputEvent::Type;
    const Case cases[] = {
        {"press, hold, release", {{T::PointerDown}, {}, {}, {T::PointerUp}, {}}, {"DH", "H", "H", "U", "."}},
        {"press and release in one frame give two frames",
         {{T::PointerDown, T::PointerUp}, {}, {}},
         {"DH", "U", "."}},
        {"release without a press is nothing", {{T::PointerUp}, {}}, {".", "."}},
        {"a second press while held changes nothing",
         {{T::PointerDown}, {T::PointerDown}, {T::PointerUp}},
         {"DH", "H", "U"}},
        {"moves do not press", {{T::PointerMove}, {T::PointerMove}}, {".", "."}},
    };
    for (const Case& c : cases) {
        InputState state;
        ScriptedInput script;
        // Everything is queued beforehand with its frame number, and Poll later hands out only
        // what is due. Events of one frame keep their order, which the press-and-release case
        // needs.
        for (std::size_t f = 0; f < c.Frames.size(); ++f)
            for (T t : c.Frames[f]) script.Queue({t, {1, 2}}, f);
        std::vector<std::string> got;
        for (std::size_t f = 0; f < c.Frames.size(); ++f) {
            state.BeginFrame();
            script.Poll(state);
            got.push_back(PointerEdges(state));
        }
        // A press and release in one frame gives "DH" and then "U": the release waits a frame, so
        // a quick tap is never lost.
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

TEST(ScriptedInput, KeyDownOnlyInItsFrameWhileHeldLasts) {
    InputState state;
    ScriptedInput script;
    // Without a frame number the event is due in frame 0.
    script.KeyDown(Key::LeftShift);
    // A key press covers two frames: down in frame 1 and up in frame 2.
    script.KeyPress(Key::R, 1);
    script.KeyUp(Key::LeftShift, 3);
    script.KeyDown(Key::Alpha1, 4);
    script.KeyUp(Key::Alpha1, 4);
    std::vector<std::string> shift, r, one;
    for (int f = 0; f < 6; ++f) {
        state.BeginFrame();
        script.Poll(state);
        shift.push_back(KeyEdges(state, Key::LeftShift));
        r.push_back(KeyEdges(state, Key::R));
        one.push_back(KeyEdges(state, Key::Alpha1));
    }
    EXPECT_EQ(shift, (std::vector<std::string>{"DH", "H", "H", "U", ".", "."}));
    EXPECT_EQ(r, (std::vector<std::string>{".", "DH", "U", ".", ".", "."}));
    // Down and up in the same frame: down in that frame, up in the next.
    EXPECT_EQ(one, (std::vector<std::string>{".", ".", ".", ".", "DH", "U"}));
    // The last event was due in frame 4, so nothing is left after six polls.
    EXPECT_FALSE(script.Pending());
}

TEST(ScriptedInput, DragMovesThePointerAndReleasesAtTheEnd) {
    InputState state;
    ScriptedInput script;
    // The arguments are start, end, number of moves and first frame. The press comes in frame 1,
    // the three moves of 20 units reach 80, 60 and 40 in frames 2 to 4, and the release follows in
    // frame 5.
    script.Drag({100, 100}, {100, 40}, 3, 1);
    std::vector<std::string> edges;
    std::vector<Vector2> positions;
    for (int f = 0; f < 7; ++f) {
        state.BeginFrame();
        script.Poll(state);
        edges.push_back(PointerEdges(state));
        positions.push_back(state.PointerPosition());
    }
    EXPECT_EQ(edges, (std::vector<std::string>{".", "DH", "H", "H", "H", "U", "."}));
    EXPECT_EQ(positions[1], Vector2(100, 100));
    EXPECT_EQ(positions[2], Vector2(100, 80));
    EXPECT_EQ(positions[4], Vector2(100, 40));
    EXPECT_EQ(positions[5], Vector2(100, 40));
    EXPECT_EQ(script.Polls(), 7u);
}

TEST(InputState, ReleaseAllLetsGoOfEverything) {
    InputState state;
    state.BeginFrame();
    state.PressPointer({5, 5});
    state.PressKey(Key::W);
    // A new frame ends the press edges, so both the pointer and the key are simply held when
    // everything is let go.
    state.BeginFrame();
    state.ReleaseAll();
    EXPECT_TRUE(state.PointerUp());
    EXPECT_TRUE(state.KeyUp(Key::W));
    EXPECT_FALSE(state.KeyHeld(Key::W));
    state.BeginFrame();
    EXPECT_EQ(PointerEdges(state), ".");
}

TEST(Input, ThePointerInWorldSpaceGoesThroughTheCamera) {
    // Doubles x and y and passes z through, so a result that skipped the camera could not match:
    // (3, 4) must become (6, 8, 0).
    struct Doubling : engine::ScreenToWorld {
        engine::Vector3 ScreenToWorldPoint(engine::Vector3 s) const override {
            return {s.x * 2, s.y * 2, s.z};
        }
    } camera;
    // Input is shared by the whole process, so it is cleared here against earlier tests and again
    // below for later ones.
    engine::Input::Reset();
    engine::Input::State().PressPointer({3, 4});
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::PointerWorldPosition(camera), engine::Vector3(6, 8, 0));
    engine::Input::Reset();
    EXPECT_FALSE(engine::Input::GetPointer());
}

TEST(Key, NamesRoundTrip) {
    // Starts at 1 to leave out value 0, and relies on the keys being numbered without gaps up to
    // KeyCount.
    for (int i = 1; i < engine::KeyCount; ++i) {
        auto k = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k) << engine::KeyName(k);
    }
    EXPECT_EQ(engine::KeyFromName("NoSuchKey"), Key::None);
}

}  // namespace
