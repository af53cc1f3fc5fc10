/*
 * Pins the starting values of the event argument records and the way one record travels through
 * two events. The first test builds fresh records and checks their fields in a table; the second
 * raises a single record on a Pre event and then on its main event. Arguments pass by reference,
 * so a change made by a listener reaches the later listeners and the code that raised the event.
 */
#include <gtest/gtest.h>

#include "game/core/EventManager.h"

TEST(EventArgs, ConstructorDefaults) {
    struct Case {
        const char* name;
        bool holds;
    };
    // Each condition is worked out on a fresh temporary while the table is built; the loop below
    // only reports the results, with the name telling which default is off.
    const Case cases[] = {
        {"TurnArgs.PieceCount is 1", TurnArgs{}.PieceCount == 1},
        {"TurnArgs.LastTurn is false", !TurnArgs{}.LastTurn},
        {"TurnArgs.TurnOwner is none", !TurnArgs{}.TurnOwner},
        {"WallHitArgs.PlaySFX is true", WallHitArgs{}.PlaySFX},
        {"BoltHitArgs.DestroyOnHit is true", BoltHitArgs{}.DestroyOnHit},
        {"BurstArgs.DirectionMultiplier is 1", BurstArgs{}.DirectionMultiplier == 1.0f},
        {"PieceScoredArgs.ScoreMultiplier is 1", PieceScoredArgs{}.ScoreMultiplier == 1.0f},
        {"CenterScoreArgs.ScoreMultiplier is 1", CenterScoreArgs{}.ScoreMultiplier == 1.0f},
        {"PactTypesDisplayedArgs.Display is true", PactTypesDisplayedArgs{}.Display},
        {"ShopPactArgs.RequiredRarity is 1", static_cast<int>(ShopPactArgs{}.RequiredRarity) == 1},
        {"PieceEliminatedArgs.Cancelled is false", !PieceEliminatedArgs{}.Cancelled},
        {"PieceEliminatedArgs.SoulCount is 0", PieceEliminatedArgs{}.SoulCount == 0.0f},
        {"SummonArgs.Position has no value", !SummonArgs{}.Position.has_value()},
        {"RoundEndedArgs.ScoreGained is 0", RoundEndedArgs{}.ScoreGained == 0},
        {"IgniteArgs lists exist empty",
         IgniteArgs{}.BurnTimeMultipliers.empty() && IgniteArgs{}.FlareTimeMultipliers.empty()},
        {"ShopTagArgs.SelectedTags exists empty", ShopTagArgs{}.SelectedTags.empty()},
        {"PostFlareArgs.FlaredPieces exists empty", PostFlareArgs{}.FlaredPieces.empty()},
        {"PostBurstArgs.Pieces exists empty", PostBurstArgs{}.Pieces.empty()},
        {"BoardScoreArgs lists exist empty", BoardScoreArgs{}.Pieces.empty() && BoardScoreArgs{}.Scores.empty()},
        {"PostSummonArgs.Sources exists empty", PostSummonArgs{}.Sources->empty()},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.holds) << c.name;
    // The numeric values are pinned, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(RoundResult::WIN), 0);
    EXPECT_EQ(static_cast<int>(RoundResult::LOSS), 1);
    EXPECT_EQ(static_cast<int>(RoundResult::TIE), 2);
}

TEST(EventArgs, OneRecordRaisedAsTwoEventsCarriesTheFirstListenersChange) {
    // The cast of 7 gives a tag that is easy to recognise, and -1 stands for a listener that never
    // ran or found the list empty.
    const auto ritual = static_cast<AbilityTag>(7);
    int seen = -1;
    // Both keys share the address of seen and differ by their number.
    EventManager::PreShopTagsSelected.Subscribe(engine::ListenerKey(&seen, 1),
                                                [&](ShopTagArgs& a) { a.SelectedTags.push_back(ritual); });
    EventManager::ShopTagsSelected.Subscribe(engine::ListenerKey(&seen, 2), [&](ShopTagArgs& a) {
        seen = a.SelectedTags.empty() ? -1 : static_cast<int>(a.SelectedTags[0]);
    });
    ShopTagArgs args;
    EventManager::PreShopTagsSelected.Raise(args);
    EventManager::ShopTagsSelected.Raise(args);
    // The listeners hold references to locals of this test and the bus is static, so they must go
    // before the function ends; no fixture does it here.
    EventManager::ClearListeners();
    EXPECT_EQ(seen, 7);
    ASSERT_EQ(args.SelectedTags.size(), 1u) << "the raiser reads back the same list";
}
