#pragma once
// An amount of a resource (crystals, scrolls, a reward) with its picture: "x12", "40/150" with a
// shortage in red, or a share in percent. The gear screen, the merge screen and the result
// screens show amounts on it. Each part sits on an object of its own below the panel, since
// Enable and Disable switch those objects.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

class ResourcePanel : public engine::Component {
public:
    // The colour of an owned amount below the needed one.
    static inline const std::string ShortageColor = "#ef3143";

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::Text> resourceValueText;

    ResourcePanel() = default;
    ResourcePanel(const ResourcePanel&) = default;

    // value x 10, then "%" (nothing calls it).
    void SetResource(const std::string& sprite, double value);
    // "x" and the amount, on the background sprite; the colour is carried but not applied.
    void SetResourceWithColor(const std::string& resourceSprite, double value, engine::Color color,
                              const std::string& sprite);
    // "owned/needed", the owned amount in the shortage colour when it is below the needed one.
    void SetResourceWithNeeded(const std::string& sprite, double value, double neededValue);
    // Both pictures and the text shown, or hidden.
    void Enable();
    void Disable();

private:
    void Show(bool shown);
};

}  // namespace Client::Infrastructure::UI::Screens::Equipment
