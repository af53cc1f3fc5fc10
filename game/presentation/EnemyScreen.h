#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/GameLevel.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/GameScreen.h"

namespace engine {
class AudioVoice;
class Label;
class RectTransform;
}
class DissipateUI;
class TypeOverTime;
class WrathTypeOverTime;

// The one dialogue box every speaker talks through: a conversation of lines, typed out in the small box at the
// screen's edge, the large one, or the wrath box, with the speaker's voice and a hopping portrait.
class EnemyScreen : public GameScreen {
public:
    static constexpr float FirstLineDelay = 0.5f;   // before the first character of a conversation, seconds
    static constexpr float RandomLineExpire = 2.0f;  // how long a randomly picked line stays, seconds

    GameLevel SoundProfile = GameLevel::NONE;  // whose voice plays
    bool PlayingSound = false;                 // characters are being typed; drives the voice

    // Per level: the fraction of each voice clip played is drawn from [first, second]; clips in the level's folder,
    // numbered from 1. A level with no entry is silent.
    std::map<GameLevel, std::pair<float, float>> ClipTimes;
    std::map<GameLevel, int> ClipCount;

    // The wrath box's content and its lower offset (canvas units), which grows as the scream does.
    engine::Handle<engine::RectTransform> contentRect;
    glm::vec2 contentRectOffsetMin{0.0f};
    engine::Handle<engine::GameObject> minimizedContent, fullscreenContent, wrathContent;
    engine::Handle<engine::Label> nameTextMinimized, nameTextFullscreen;  // the speaker's name in each box
    engine::Handle<TypeOverTime> descTextMinimized, descTextFullscreen;
    engine::Handle<WrathTypeOverTime> descTextWrath;
    engine::Handle<DissipateUI> minimizedUI, fullscreenUI, wrathUI;
    // The portrait images (their objects are shown and hidden; an engine::Image on them shows the picture), the
    // picture resource each shows, and the defaults.
    engine::Handle<engine::GameObject> minimizedImage, fullscreenImage;
    std::string minimizedImageSprite, fullscreenImageSprite;
    std::string minimizedSprite, fullscreenSprite;
    engine::Handle<engine::GameObject> envyFullscreen, envyMinimized;
    // The portraits that hop: their RectTransform's anchored position when they have one, else their transform.
    // The hop's shape over the clip's played fraction; 1 is the portrait's rest height.
    std::function<float(float)> portraitHopCurve = DefaultHopCurve;
    float portraitHopMultiplier = 12.0f;  // hop height of the large portrait (the small one hops half), canvas units
    engine::Handle<engine::GameObject> minimizedPortrait, fullscreenPortrait;

    std::unique_ptr<engine::AudioVoice> source;  // the voice, on the dialogue bus

    EnemyScreen();
    ~EnemyScreen() override;

    // Stops the conversation this box started itself, if any, and starts this one in its place.
    void DisplayMessage(std::string name, std::vector<EnemyMessage> messages, bool fullscreen, GameLevel soundProfile);
    // One of the lines, picked at random; its ExpireTime becomes 2 in the caller's record.
    void DisplayRandomMessage(std::string name, std::vector<EnemyMessage>& messages, bool fullscreen,
                              GameLevel soundProfile);
    engine::Routine DisplayRandomMessageRoutine(std::string name, std::vector<EnemyMessage>& messages, bool fullscreen,
                                                GameLevel soundProfile);
    // The conversation; ends when the box has closed. Callers that wait for it co_await it.
    engine::Routine DisplayMessageRoutine(std::string name, std::vector<EnemyMessage> messages, bool fullscreen,
                                          bool wrath, GameLevel soundProfile);

    bool DisplayingMessage() const;
    bool Typing() const { return typing; }
    bool Fullscreen() const { return fullscreen; }
    // Every graphic below the box, shown boxes or not, at full or no alpha at once.
    void ShowGraphics(bool b);
    // Moves contentRect's lower edge (its offset from the lower anchor), keeping the upper edge where it is.
    void SetContentRectOffsetMin(glm::vec2 offset);
    void EnableWrathContent();
    void PlayOneShot(GameLevel profile);

    void Start() override;
    void Update() override;

    int LastSFXID() const { return lastSFXID; }
    float CurrentClipTime() const { return currentClipTime; }
    float GraphicsAlpha() const { return graphicsAlpha; }

    static float DefaultHopCurve(float t);

private:
    bool UrnOpen() const;
    engine::Routine WaitForUrn();
    void SetPortrait(const EnemyMessage& line, bool fullscreenBox);
    void ShowPicture(bool fullscreenBox, const std::string& sprite);
    void PlacePortrait(engine::GameObject& portrait, glm::vec3 position);
    glm::vec3 PortraitPosition(const engine::GameObject& portrait) const;
    void StopTypewriters();
    // Places the portrait on its hop; while typing, also ends the snippet once its drawn fraction has played.
    void Hop(bool cutAtFraction);
    void PlayClip(GameLevel profile, int n);
    int DrawClip(GameLevel profile);
    std::size_t DrawLine(std::size_t count);
    // The speaker's name on one line of its box: a long title is drawn smaller rather than run into the text.
    void ShowName(engine::Label& label, const std::string& name);

    engine::RoutineHandle currentRoutine;
    glm::vec3 defaultMinimizedPos{0.0f}, defaultFullscreenPos{0.0f};
    bool typing = false;
    bool fullscreen = false;
    int lastSFXID = 0;
    float currentClipTime = 0.0f;
    float graphicsAlpha = 1.0f;
    std::string shownMinimizedPicture, shownFullscreenPicture;  // loaded into the images; reloaded on change
    // Each portrait image's own colour, which it keeps while it shows no picture.
    std::map<const engine::GameObject*, glm::vec3> placeholderTints;
    // Each name label's own font size, which a short name gets back.
    std::map<const engine::Label*, float> nameFontSizes;
};
