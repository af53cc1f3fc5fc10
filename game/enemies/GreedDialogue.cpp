/*
 * Sells the right to hear an enemy's lines and swaps those lines out until it is bought. Init
 * builds the hidden box, Offer shows it and suspends until a button hides it, and Spoken filters
 * lines by the flag that Offer and PurchaseDialogue set. Offer therefore has to run before Spoken
 * can know of an earlier purchase.
 */
#include "game/enemies/GreedDialogue.h"

#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/GreedCanvas.h"

std::vector<EnemyMessage> GreedDialogue::NotPurchasedLines() {
    EnemyMessage line;
    line.Message = NotPurchasedText;
    return {line};
}

void GreedDialogue::Init(Enemy& owner, engine::GameObject* canvas) {
    // A second call keeps the box already built. The button callbacks capture this object, so it
    // has to live as long as the owner they are tied to; GreedEnemy holds it as a member.
    if (!canvas || purchaseDialogueBox) return;
    engine::GameObject* box = GreedCanvas::Box(canvas, "PurchaseDialogueBox", glm::vec2(0.0f), glm::vec2(820.0f, 360.0f));
    GreedCanvas::Text(box, "Title", glm::vec2(0.0f, 110.0f), glm::vec2(780.0f, 70.0f), 48.0f,
                      "<b>" + owner.enemyName + "</b>");
    GreedCanvas::Text(box, "Offer", glm::vec2(0.0f, 20.0f), glm::vec2(780.0f, 100.0f), 34.0f,
                      "Conversation is a service. Hear what I have to say for 1 gold, for good.");
    GreedCanvas::Button(box, "Buy", glm::vec2(-180.0f, -110.0f), glm::vec2(300.0f, 80.0f), "Buy (1 gold)", owner,
                        [this] { PurchaseDialogue(); });
    GreedCanvas::Button(box, "Decline", glm::vec2(180.0f, -110.0f), glm::vec2(300.0f, 80.0f), "No thanks", owner,
                        [this] { Decline(); });
    box->SetActive(false);
    purchaseDialogueBox = box;
}

// Only the presence of the key counts; the stored 1 is not compared.
bool GreedDialogue::IsPurchased() { return engine::Settings::HasKey(PurchasedKey); }

engine::Routine GreedDialogue::Offer() {
    dialoguePurchased = IsPurchased();
    if (dialoguePurchased || !purchaseDialogueBox) co_return;
    GreedCanvas::Show(purchaseDialogueBox, true);
    // The box goes with the enemy; a handle that reads as none ends the wait too.
    const engine::Handle<engine::GameObject> box = purchaseDialogueBox;
    auto closed = [box] { return !box || !box->ActiveSelf(); };
    co_await engine::WaitUntil(closed);
}

void GreedDialogue::PurchaseDialogue() {
    PointManager* points = PointManager::Instance.Get();
    // With no gold the box stays open, so the player has to decline to go on.
    if (!points || points->CoinCount <= 0) return;
    points->AddCoins(-Price);
    dialoguePurchased = true;
    engine::Settings::SetInt(PurchasedKey, 1);
    GreedCanvas::Show(purchaseDialogueBox, false);
}

void GreedDialogue::Decline() { GreedCanvas::Show(purchaseDialogueBox, false); }

std::vector<EnemyMessage> GreedDialogue::Spoken(std::vector<EnemyMessage> lines, bool random) {
    // A whole script shrinks to the single replacement: five lines passed in come back as one.
    if (dialoguePurchased) return lines;
    if (random) notPurchasedMessage.front().ExpireTime = RandomLineSeconds;
    return notPurchasedMessage;
}
