#pragma once
// Requests that start and complete a tutorial step; each is raised on a new entity and handled
// by TutorialSystem in the update run that follows.
#include "data/enums.h"

namespace Client {
struct StartTutorialRequest {
    Client::Data::TutorialStep TutorialStep = Client::Data::TutorialStep::CollectBullets;
};
}  // namespace Client

struct CompleteTutorialRequest {
    Client::Data::TutorialStep TutorialStep = Client::Data::TutorialStep::CollectBullets;
};
