/*
 * Types a line by growing the text itself instead of revealing a hidden whole, which lets pause
 * tags stop it midway. The loop walks the message by bytes, one UTF-8 character at a time, while
 * the inherited Update ends pauses and records clicks. Once the line is complete or skipped, the
 * inherited WaitOut holds it.
 */
#include "game/presentation/WrathTypeOverTime.h"

#include "engine/core/Time.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/PauseTag.h"

namespace {

// Bytes in the UTF-8 sequence a lead byte starts.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one, so the typing loop still advances.
    return 1;
}

}  // namespace

engine::Routine WrathTypeOverTime::StartTyping(float expireTime, float delay, bool clickToContinue) {
    co_await engine::WaitForSeconds(delay);
    std::string finalText = PauseTag::Strip(message);
    messageActive = true;
    SetPlayingSound(true);
    std::string shown;
    int shownLength = 0;
    SetText(shown);
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '{') {
            PauseTag tag = PauseTag::Read(message, i);
            // For "{1.5}" at byte 10, End is 15: the index is 10, the length 5, and typing resumes
            // at byte 15.
            pauseIndex = int(i);
            pauseLength = int(tag.End - i);
            i = tag.End;
            SetPlayingSound(false);
            paused = true;
            pauseTime = tag.Seconds;
            pauseTimer = 0.0f;
            // Update clears paused, either when pauseTime has run out or on a press.
            co_await engine::WaitWhile([this] { return paused; });
            SetPlayingSound(true);
            // A pause may be the last thing in the line, leaving no character to type.
            if (i >= message.size()) break;
        }
        // The character right after a pause comes here directly, so a tag that follows at once is typed as text.
        char c = message[i];
        if (c == '<')
            typingTag = true;
        else if (c == '>')
            typingTag = false;
        // Capped so that a sequence cut off at the end of the message does not push i past it.
        std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(c)), message.size() - i);
        shown.append(message, i, n);
        i += n;
        ++shownLength;
        SetText(shown);
        if (screen) {
            if (shownLength == WrathContentLength) screen->EnableWrathContent();
            // At 200 characters the offset is (200 - 198) * 8 = 16 units. Characters of rich-text
            // tags count here, pause tags do not.
            if (shownLength > SwellStartLength)
                screen->SetContentRectOffsetMin(
                    glm::vec2(0.0f, float(shownLength - SwellStartLength) * SwellPerCharacter));
        }
        // No wait inside a tag, so "<b>" takes a single character's time.
        if (!typingTag) co_await engine::WaitForSeconds(CharacterSeconds);
        if (Clicked && clickToContinue) {
            Clicked = false;
            SetText(finalText);
            break;
        }
    }
    typingTag = false;
    co_await WaitOut(expireTime, clickToContinue);
}
