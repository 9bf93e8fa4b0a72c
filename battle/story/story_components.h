#pragma once
// Components of the story characters.

namespace Client {

// On a story character: the index of the animator that shows it, the one its preparation left
// active. The end scene animates this one, whatever world index the completion drew.
struct StoryCharacterAnimator {
    int Value = 0;
};

}  // namespace Client
