#include "game/presentation/GamemodeViewer.h"

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/GamemodeAsset.h"

void GamemodeViewer::ViewGamemode(const GamemodeAsset& asset) {
    if (title) title->SetText(asset.Unlockable ? asset.GamemodeName + LockedSuffix : asset.GamemodeName);
    if (description) description->SetText(asset.GamemodeDescription);
    if (engine::Image* picture = image.Get()) {
        picture->SetEnabled(true);
        // A missing picture leaves the image a plain panel in its colour (the load logs it).
        picture->texture = asset.GamemodeImage.empty() ? nullptr : engine::Texture::Load(asset.GamemodeImage);
    }
}
