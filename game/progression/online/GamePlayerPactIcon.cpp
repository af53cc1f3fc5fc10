/*
 * Shows a pact that belongs to no manager. SetPact builds it and picks the picture; the pointer
 * handlers then open and close the shared tooltip, and entry does nothing until a pact with an
 * asset is set.
 */
#include "game/progression/online/GamePlayerPactIcon.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "game/pacts/AbilityTag.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/presentation/Tooltip.h"

// Defined here, where Pact is a complete type, because the unique_ptr member cannot delete a
// forward-declared class.
GamePlayerPactIcon::GamePlayerPactIcon() = default;
GamePlayerPactIcon::~GamePlayerPactIcon() = default;

void GamePlayerPactIcon::SetPact(const PactAsset& asset) {
    ReferencePact = engine::ClassRegistry<Pact>::Create(asset.PactIdentifier);
    // Only the address is kept, so the asset must outlive this icon's pact.
    if (ReferencePact) ReferencePact->AssetReference = &asset;
    // The first tag decides the picture; with no tags the earlier texture stays.
    if (icon && !asset.Tags.empty())
        icon->texture = engine::Texture::Load("TagIcons/" + std::string(AbilityTagName(asset.Tags.front())));
}

void GamePlayerPactIcon::OnPointerEnter(const engine::PointerEventData&) {
    engine::Log::Info("entered");
    if (!ReferencePact || !ReferencePact->AssetReference) return;
    const std::string& name = ReferencePact->AssetReference->DisplayName;
    engine::Log::Info("Showing info: " + name);
    if (Tooltip::Instance)
        Tooltip::Instance->ShowInfo(name, ReferencePact->GetFormattedDescription(false),
                                    icon ? icon->gameObject() : gameObject(), false);
}

void GamePlayerPactIcon::OnPointerExit(const engine::PointerEventData&) {
    // Names the same object that entry passed to ShowInfo.
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(icon ? icon->gameObject() : gameObject(), false);
}
