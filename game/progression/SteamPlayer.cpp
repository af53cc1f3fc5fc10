/*
 * Fills one leaderboard row. Empty widget handles are skipped, while the raw score is kept
 * whatever the row can show.
 */
#include "game/progression/SteamPlayer.h"

#include "engine/services/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

void SteamPlayer::Init(const std::string& name, std::int64_t value, std::shared_ptr<engine::Texture> picture) {
    if (steamName) steamName->SetText(name);
    if (score) score->SetText(engine::Mathf::Format(value, "N0"));
    if (avatar) avatar->texture = std::move(picture);
    scoreValue = value;
}
