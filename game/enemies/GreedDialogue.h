#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/EnemyMessage.h"
#include "game/progression/CampaignLevel.h"

class Enemy;

// The dialogue the Greed layer's Lords sell: bought once for a coin it is theirs to speak in every later run; until
// then every line either of them speaks is replaced by one record of "[INSUFFICIENT FUNDS FOR DIALOGUE]". Holds the
// offer box, which it builds on the Lord's canvas.
class GreedDialogue {
public:
    // The key the Greed layer's welcome reads as well.
    static constexpr const char* PurchasedKey = CampaignLevel::GreedDialoguePurchasedKey;
    static constexpr const char* NotPurchasedText = "[INSUFFICIENT FUNDS FOR DIALOGUE]";
    static constexpr int Price = 1;              // gold
    static constexpr float RandomLineSeconds = 2.0f;  // what a random display gives the line it picks

    bool dialoguePurchased = false;
    // The one line said in place of any other, with the line defaults. A random display gives it 2 s, which it
    // keeps afterwards.
    std::vector<EnemyMessage> notPurchasedMessage = NotPurchasedLines();
    engine::Handle<engine::GameObject> purchaseDialogueBox;

    // Makes the offer box (hidden) on the canvas with its buy and decline buttons.
    void Init(Enemy& owner, engine::GameObject* canvas);
    static bool IsPurchased();
    // Reads whether the dialogue is owned; when not, shows the offer and waits until it is closed either way.
    engine::Routine Offer();
    // The buy button: with any gold, a coin buys the dialogue for good and closes the offer; without, nothing.
    void PurchaseDialogue();
    void Decline();

    // The lines as the Lord says them: the lines themselves, or the replacement line while the dialogue is not
    // owned. `random` is a display that picks one line and shows it 2 s.
    std::vector<EnemyMessage> Spoken(std::vector<EnemyMessage> lines, bool random = false);

private:
    static std::vector<EnemyMessage> NotPurchasedLines();
};
