/*
 * Scans the urn's two icon lists in order for the first visible icon holding a pact, and stops
 * offering one once a pact is selected.
 */
#include "app/SelectionChoice.h"

#include "engine/core/GameObject.h"
#include "game/pacts/PactIcon.h"
#include "game/progression/UrnScreen.h"

PactIcon* SelectionChoice::For(const UrnScreen& urn) {
    if (!urn.selectingPact || urn.SelectedPact) return nullptr;
    for (const auto* icons : {&urn.pactIcons, &urn.genericIconList})
        for (const engine::Handle<PactIcon>& icon : *icons)
            if (icon && icon->gameObject()->ActiveInHierarchy() && icon->ReferencePact) return icon.Get();
    return nullptr;
}
