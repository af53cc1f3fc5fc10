#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Label;
class Texture;
}  // namespace engine

// One row of the leaderboards: a player's name, score and picture.
class SteamPlayer : public engine::Component {
public:
    engine::Handle<engine::Label> steamName, score;
    engine::Handle<engine::Image> avatar;

    // The score is shown with thousands separators and no decimals.
    void Init(const std::string& name, std::int64_t scoreValue, std::shared_ptr<engine::Texture> picture);
    std::int64_t ScoreValue() const { return scoreValue; }

private:
    std::int64_t scoreValue = 0;
};
