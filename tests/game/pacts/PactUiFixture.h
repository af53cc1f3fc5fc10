#pragma once
// The pact manager over the content's assets, and the interface the pact icons, cards and the codex reach for: the
// run scene's HUD (whose slots are pact icons), the tooltip and the one-line tooltip, on the piece fixture's match
// at 0.02 s frames.
#include <string>

#include "app/DialogueBoxLayout.h"
#include "app/HudLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MiniTooltip.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/ShopScreen.h"
#include "tests/game/core/PieceFixture.h"

class PactUiFixture : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        PactManager::ChallengeCompleteTest = nullptr;
        pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
        canvas = scene().CreateObject("Canvas");
        canvas->SetActive(false);
        const HudLayout hud = HudLayout::Build(scene(), canvas);
        tip = BuildTooltip(scene(), canvas);
        mini = BuildMiniTooltip(scene(), canvas);
        shop = scene().CreateObject("ShopScreen", &canvas->transform())->AddComponent<ShopScreen>();
        ui = canvas->AddComponent<GameUI>();
        hud.AttachTo(*ui);
        canvas->SetActive(true);
        hudScreen = ui->PointsScreen.Get();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        PactManager::ChallengeCompleteTest = nullptr;
        PieceFixture::TearDown();
    }

    const PactAsset& Asset(const std::string& identifier) const {
        const PactAsset* asset = pacts->FindAvailablePact(identifier);
        EXPECT_NE(asset, nullptr) << identifier;
        return *asset;
    }
    // The tooltip's title once its fade has run, or empty when it is hidden by then.
    std::string TooltipTitle() {
        driver_->RunFrames(6);
        const bool shown = !tip->tooltipGraphics.empty() && tip->tooltipGraphics[0]->FadeAlpha() > 0.5f;
        return shown ? tip->nameText->Text() : std::string();
    }
    static std::string Text(const engine::Handle<engine::Label>& label) { return label ? label->Text() : "<none>"; }

    PactManager* pacts = nullptr;
    engine::GameObject* canvas = nullptr;
    GameUI* ui = nullptr;
    PointsScreen* hudScreen = nullptr;
    Tooltip* tip = nullptr;
    MiniTooltip* mini = nullptr;
    ShopScreen* shop = nullptr;
};
