#pragma once
#include <array>
#include <string>

namespace engine {
class GameObject;
}
class Aura;
class CensorshipAura;
class GluttonAura;
class GluttonRepositionAura;
class PrideAura;
class ViscousAura;
class VoidAura;
class ZapAura;

// Every kind of aura the generator makes. A new kind is one enumerator and one entry of AuraKinds.
enum class AuraKind : int {
    PLAIN,
    RITUAL,
    VOID,
    PORTAL,
    VISCOUS,
    CENSORSHIP,
    PRIDE,
    REDIRECTION,
    GLUTTON,
    GLUTTON_REPOSITION,
    SIREN,
    ZAP,
};

// Adds the aura component of class T to a template's object (defined, for every class the table names, in
// AuraKind.cpp).
template <class T>
Aura* AddAuraComponent(engine::GameObject& object);

// A kind, the name of its template under AuraTemplateFolder (also its key in the generator's content file), and
// the component its template carries: the kind's own class once the kind exists, the plain aura until then.
struct AuraKindEntry {
    AuraKind Kind;
    const char* Template;
    Aura* (*AddComponent)(engine::GameObject& object);
};

inline constexpr const char* AuraTemplateFolder = "Prefabs/Auras/";

// In enumerator order, so a kind's entry is AuraKinds[int(kind)].
inline constexpr std::array<AuraKindEntry, 12> AuraKinds = {{
    {AuraKind::PLAIN, "Aura", &AddAuraComponent<Aura>},
    {AuraKind::RITUAL, "RitualAura", &AddAuraComponent<Aura>},
    {AuraKind::VOID, "VoidAura", &AddAuraComponent<VoidAura>},
    {AuraKind::PORTAL, "PortalAura", &AddAuraComponent<Aura>},
    {AuraKind::VISCOUS, "ViscousAura", &AddAuraComponent<ViscousAura>},
    {AuraKind::CENSORSHIP, "CensorshipAura", &AddAuraComponent<CensorshipAura>},
    {AuraKind::PRIDE, "PrideAura", &AddAuraComponent<PrideAura>},
    {AuraKind::REDIRECTION, "RedirectionAura", &AddAuraComponent<Aura>},
    {AuraKind::GLUTTON, "GluttonAura", &AddAuraComponent<GluttonAura>},
    {AuraKind::GLUTTON_REPOSITION, "GluttonRepositionAura", &AddAuraComponent<GluttonRepositionAura>},
    {AuraKind::SIREN, "SirenAura", &AddAuraComponent<Aura>},
    {AuraKind::ZAP, "ZapAura", &AddAuraComponent<ZapAura>},
}};

// A table that skipped or reordered a kind would hand out another kind's template.
constexpr bool AuraKindsInOrder() {
    for (std::size_t i = 0; i < AuraKinds.size(); ++i)
        if (int(AuraKinds[i].Kind) != int(i)) return false;
    return true;
}
static_assert(AuraKindsInOrder(), "AuraKinds lists every kind once, in enumerator order");

inline std::string AuraTemplatePath(AuraKind kind) {
    return std::string(AuraTemplateFolder) + AuraKinds[std::size_t(kind)].Template;
}
