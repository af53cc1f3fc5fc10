#include "game/board/AuraKind.h"

#include "engine/core/GameObject.h"
#include "game/board/Aura.h"
#include "game/board/PortalAura.h"
#include "game/board/RedirectionAura.h"
#include "game/board/SirenAura.h"

template <class T>
Aura* AddAuraComponent(engine::GameObject& object) {
    return object.AddComponent<T>();
}

template Aura* AddAuraComponent<Aura>(engine::GameObject&);
template Aura* AddAuraComponent<PortalAura>(engine::GameObject&);
template Aura* AddAuraComponent<RedirectionAura>(engine::GameObject&);
template Aura* AddAuraComponent<SirenAura>(engine::GameObject&);
