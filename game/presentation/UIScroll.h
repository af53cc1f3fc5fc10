#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

struct PointArgs;
namespace engine {
class Label;
}

// The scroll shown in the interface, with three pages (round, pacts, hell map); the round page shows the live
// Souls, Albedo and Rubedo. The table scroll opens it.
class UIScroll : public engine::Component {
public:
    static inline engine::Handle<UIScroll> Instance;

    // What the scroll's opening animation shows: active while the scroll is open.
    engine::Handle<engine::GameObject> content;
    std::vector<engine::Handle<engine::GameObject>> round, pacts, hellmap;  // the objects of each page
    // The counters of the round page; roundScoreText is written by nothing.
    engine::Handle<engine::Label> soulsText, albedoText, rubedoText, roundScoreText;

    bool Open() const { return open; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOpen(bool b);
    void OpenRound();
    void OpenPacts();
    void OpenHellMap();

private:
    void ShowPage(const std::vector<engine::Handle<engine::GameObject>>& page);
    void OnSoulsChanged(PointArgs&);
    void OnAlbedoChanged(PointArgs&);
    void OnRubedoChanged(PointArgs&);

    bool open = false;
};
