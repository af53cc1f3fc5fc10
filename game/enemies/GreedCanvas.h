#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Label;
class Object;
class RectTransform;
class Slider;
}  // namespace engine
class Enemy;

// The world-space canvas the Greed layer's two Lords hang their boxes on: a plane over the match board that faces
// the main camera, with the pointer-usable controls their boxes are made of. Positions and sizes are canvas units
// from the middle of the parent widget.
class GreedCanvas {
public:
    static constexpr float WorldScale = 0.0019f;  // world units per canvas unit: a 900-unit box spans the inner circles
    static constexpr glm::vec3 Position{0.0f, 0.6f, 0.1f};  // over the board's middle, below the camera's line of sight
    static constexpr glm::vec2 Size{1000.0f, 700.0f};

    // The canvas below the enemy's object, so it leaves with the enemy. None without a scene.
    static engine::GameObject* Build(Enemy& owner);

    // A box: a filled panel that catches the pointer, so a click on its background reaches nothing under it.
    static engine::GameObject* Box(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size);
    static engine::Label* Text(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                               float fontSize, const std::string& text = "");
    // A button whose click calls `onClick` (when given) for as long as `owner` lives. Its label is the first child's.
    static engine::Button* Button(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                                  const std::string& text, const engine::Object& owner, std::function<void()> onClick);
    static engine::Label* ButtonLabel(engine::Button* button);
    // A whole-number slider from `min` to `max` with its fill and handle.
    static engine::Slider* Slider(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                                  float min, float max);

    // The panel of the challenge taken on, shown during the round: a title and a description.
    struct ChallengePanel {
        engine::Handle<engine::GameObject> activeChallenge;
        engine::Handle<engine::Label> activeChallengeText;
        engine::Handle<engine::Label> activeChallengeDesc;
    };
    static ChallengePanel ActiveChallengePanel(engine::GameObject* canvas);

    // A choice button lit as the one picked, or put back.
    static void MarkPicked(engine::GameObject* button, bool picked);
    // A box that must be answered before the next shot holds the input lock while it is open.
    static void LockInput(int delta);

    static void Show(const engine::Handle<engine::GameObject>& object, bool shown);
    static bool Shown(const engine::Handle<engine::GameObject>& object);
};
