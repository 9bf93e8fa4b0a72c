// Developer program: checks that a screenshot shows something. Exit 0 when the PNG opens and has
// more than one colour; 1, with the reason, when it is missing, unreadable or one flat colour.
//
//   image_check shot.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <iostream>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: image_check FILE.png\n";
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::cerr << "image_check: cannot read " << argv[1] << ": " << IMG_GetError() << "\n";
        return 1;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) {
        std::cerr << "image_check: cannot convert " << argv[1] << ": " << SDL_GetError() << "\n";
        return 1;
    }
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image->h && colours.size() < 64; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w && colours.size() < 64; ++x) colours.insert(row[x]);
    }
    const int width = image->w, height = image->h;
    SDL_FreeSurface(image);
    if (colours.size() < 2) {
        std::cerr << "image_check: " << argv[1] << " is one flat colour (" << width << "x" << height << ")\n";
        return 1;
    }
    std::cout << argv[1] << ": " << width << "x" << height << ", " << (colours.size() < 64 ? "" : "at least ")
              << colours.size() << " colours\n";
    return 0;
}
