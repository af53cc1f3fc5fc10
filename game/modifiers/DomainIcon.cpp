/*
 * Shows a domain's name on a label and its description in the shared tooltip while the pointer is
 * over the icon. SetDomain supplies the domain that the hover handlers read later; a null domain,
 * or one without an asset, clears the label and shows no tooltip.
 */
#include "game/modifiers/DomainIcon.h"

#include "engine/ui/Label.h"
#include "game/modifiers/Domain.h"
#include "game/modifiers/DomainAsset.h"
#include "game/presentation/Tooltip.h"

void DomainIcon::SetDomain(Domain* d) {
    domain = d;
    if (engine::Label* label = nameText.Get())
        label->SetText(d && d->AssetReference ? d->AssetReference->DisplayName : std::string());
}

void DomainIcon::Entered() {
    const Domain* d = domain.Get();
    if (!d || !d->AssetReference || !Tooltip::Instance) return;
    Tooltip::Instance->ShowInfo(d->AssetReference->DisplayName, d->AssetReference->DomainDescription, gameObject(),
                                false);
}

void DomainIcon::Exited() {
    if (!domain || !Tooltip::Instance) return;
    Tooltip::Instance->HideInfo(gameObject(), false);
}

void DomainIcon::OnDisable() {
    // Does not ask for a domain first, unlike Exited, so the tooltip is told to hide even if the
    // icon has none by now.
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), true);
}
