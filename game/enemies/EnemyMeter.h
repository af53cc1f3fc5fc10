#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Canvas;
class Image;
}
class Enemy;

// A boss's meter on the board: a labelled bar on a world-space canvas below the enemy's object, over the far edge
// of the board, turned to face the main camera. Built hidden; the enemy shows it and sets its fill.
class EnemyMeter {
public:
    struct Look {
        std::string label;   // rich text over the bar
        glm::vec4 back;      // the bar's background
        glm::vec4 fill;      // the filled part
    };

    static constexpr float Scale = 0.0014f;  // world units per canvas unit
    static constexpr glm::vec3 Position{0.0f, 0.0f, 1.5f};  // world position, units: over the far edge

    engine::Handle<engine::GameObject> meterObj;  // the canvas object
    engine::Handle<engine::Canvas> canvas;        // world space, on meterObj
    engine::Handle<engine::Image> fillImage;      // its fill; fillAmount 0 to 1

    // Builds the meter (once) as a child of the enemy's object, hidden and empty.
    void Build(Enemy& owner, const std::string& objectName, const Look& look);
    // The fill as a share of the bar, clamped to 0..1.
    static void SetFill(engine::Image* fill, float share);
};
