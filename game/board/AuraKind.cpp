/*
 * Holds the one template that puts an aura component on an object, together with its
 * instantiations for the classes the AuraKinds table points to.
 */
#include "game/board/AuraKind.h"

#include "engine/core/GameObject.h"
#include "game/board/Aura.h"
#include "game/board/CensorshipAura.h"
#include "game/board/GluttonAura.h"
#include "game/board/GluttonRepositionAura.h"
#include "game/board/PrideAura.h"
#include "game/board/ViscousAura.h"
#include "game/board/VoidAura.h"
#include "game/board/ZapAura.h"

// Returning T* as Aura* needs the complete class, which the header only forward-declares.
template <class T>
Aura* AddAuraComponent(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// The table takes these functions' addresses, so a class missing here fails at link time.
template Aura* AddAuraComponent<Aura>(engine::GameObject&);
template Aura* AddAuraComponent<CensorshipAura>(engine::GameObject&);
template Aura* AddAuraComponent<GluttonAura>(engine::GameObject&);
template Aura* AddAuraComponent<GluttonRepositionAura>(engine::GameObject&);
template Aura* AddAuraComponent<PrideAura>(engine::GameObject&);
template Aura* AddAuraComponent<ViscousAura>(engine::GameObject&);
template Aura* AddAuraComponent<VoidAura>(engine::GameObject&);
template Aura* AddAuraComponent<ZapAura>(engine::GameObject&);
