#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class UrnScreen;

// The in-run menu behind the urn: the tab row, the pacts page (five fixed icons, the scrolling generic window and
// the domains), the stats, codex and help pages, the feedback field, the sell window, and the resume and quit
// buttons with their confirmations. The options page is the urn's settings panel, bound by the options layout.
namespace UrnLayout {

inline constexpr const char* GenericIconTemplate = "Prefabs/UI/UrnGenericPactIcon";
inline constexpr const char* DomainIconTemplate = "Prefabs/UI/UrnDomainIcon";

UrnScreen* Build(engine::Scene& scene, engine::GameObject* canvas);
// The urn's settings panel becomes its options page; it lives beside the menu and closes whenever the menu does.
void BindOptions(UrnScreen& urn, engine::GameObject* optionsPage);

}  // namespace UrnLayout
