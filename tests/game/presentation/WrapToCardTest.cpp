#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/WrapToCard.h"
#include "tests/engine/core/CoreFixture.h"

// A card's text on a world-space canvas at the origin looking down +z, a canvas unit a centimetre.
class WrapToCardTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::GameObject* canvasObject = scene().CreateObject("Card canvas");
        canvasObject->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(400.0f, 100.0f);
        canvasObject->transform().SetLocalScale(glm::vec3(0.01f));
        canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
        textObject = scene().CreateObject("Card text", &canvasObject->transform());
        textObject->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(400.0f, 100.0f);
        label = textObject->AddComponent<engine::Label>("WWWW WWWW");
        label->fontSize = 40.0f;
    }
    // A slab behind the left half of the text, its near face 5 cm (5 canvas units) behind it.
    void CardBehindTheLeftHalf() {
        engine::GameObject* card = scene().CreateObject("Card");
        card->transform().SetPosition(glm::vec3(-2.5f, 0.0f, 0.06f));
        card->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(5.0f, 5.0f, 0.02f));
    }
    engine::GameObject* textObject = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(WrapToCardTest, VerticesInFrontOfTheCardLandOnItAndTheRestStayWhereTheTextPutThem) {
    CardBehindTheLeftHalf();
    auto* wrap = textObject->AddComponent<WrapToCard>();
    const std::vector<glm::vec3> laidOut = label->MeshVertices();
    ASSERT_EQ(wrap->textVertices, laidOut);
    ASSERT_FALSE(laidOut.empty());
    driver_->RunFrames(2);

    const std::vector<glm::vec3>& moved = label->MovedVertices();
    ASSERT_EQ(moved.size(), laidOut.size());
    int onCard = 0;
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moved[i].x, laidOut[i].x, 0.01f);
        EXPECT_NEAR(moved[i].y, laidOut[i].y, 0.01f);
        if (laidOut[i].x < 0.0f) {
            EXPECT_NEAR(moved[i].z, 5.0f, 0.01f);
            ++onCard;
        } else {
            EXPECT_EQ(moved[i].z, 0.0f);
        }
    }
    EXPECT_GT(onCard, 0);
}

TEST_F(WrapToCardTest, ANewLayoutPutsTheVerticesBackAndLongerTextKeepsItsExtraVerticesFlat) {
    CardBehindTheLeftHalf();
    label->SetText("W");
    auto* wrap = textObject->AddComponent<WrapToCard>();
    ASSERT_EQ(wrap->textVertices.size(), 4u);
    driver_->RunFrames(1);
    label->SetText("WWWW WWWW");
    EXPECT_TRUE(label->MovedVertices().empty());  // laid out again: nothing moved until the next late update

    driver_->RunFrames(1);
    const std::vector<glm::vec3>& moved = label->MovedVertices();
    ASSERT_GT(moved.size(), 4u);
    // Only the four copied positions were cast; the rest are where the layout put them, on the text's plane.
    for (std::size_t i = 4; i < moved.size(); ++i) EXPECT_EQ(moved[i].z, 0.0f) << i;
}

TEST_F(WrapToCardTest, WithoutATextItDoesNothing) {
    engine::GameObject* bare = scene().CreateObject("Bare");
    auto* wrap = bare->AddComponent<WrapToCard>();
    EXPECT_FALSE(wrap->text);
    driver_->RunFrames(1);
}
