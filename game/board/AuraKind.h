#pragma once
#include <array>
#include <string>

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

// A kind and the name of its template under AuraTemplateFolder; the name is also its key in the generator's
// content file. Each kind gets its own component once the kind exists, the plain aura until then.
struct AuraKindEntry {
    AuraKind Kind;
    const char* Template;
};

inline constexpr const char* AuraTemplateFolder = "Prefabs/Auras/";

// In enumerator order, so a kind's entry is AuraKinds[int(kind)].
inline constexpr std::array<AuraKindEntry, 12> AuraKinds = {{
    {AuraKind::PLAIN, "Aura"},
    {AuraKind::RITUAL, "RitualAura"},
    {AuraKind::VOID, "VoidAura"},
    {AuraKind::PORTAL, "PortalAura"},
    {AuraKind::VISCOUS, "ViscousAura"},
    {AuraKind::CENSORSHIP, "CensorshipAura"},
    {AuraKind::PRIDE, "PrideAura"},
    {AuraKind::REDIRECTION, "RedirectionAura"},
    {AuraKind::GLUTTON, "GluttonAura"},
    {AuraKind::GLUTTON_REPOSITION, "GluttonRepositionAura"},
    {AuraKind::SIREN, "SirenAura"},
    {AuraKind::ZAP, "ZapAura"},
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
