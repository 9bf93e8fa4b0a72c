#include <iostream>

#include "engine/core/log.h"

int main() {
    engine::Log::Info("game: not built yet");
    return 0;
}
