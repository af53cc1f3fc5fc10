/*
 * Reads a conversation from content, filling absent fields with defaults and reporting faults on
 * the node concerned. A fault in one field or line does not reject the rest.
 */
#include "game/presentation/EnemyMessage.h"

#include "engine/platform/ContentReader.h"

Conversation Conversation::Load(const std::string& resourcePath) {
    Conversation out;
    const engine::ContentReader root = engine::ContentReader::Open(resourcePath);
    if (!root.Loaded()) return out;
    out.Name = root.String("Name", "");
    out.Fullscreen = root.Bool("Fullscreen", false);
    const std::string profile = root.String("SoundProfile", "NONE");
    if (!ParseGameLevel(profile, out.SoundProfile)) {
        root["SoundProfile"].Error("is an unknown sound profile \"" + profile + "\"; using NONE");
        // Set explicitly, so the result does not depend on what a failed parse left behind.
        out.SoundProfile = GameLevel::NONE;
    }
    if (!root["Messages"].Exists()) root["Messages"].Error("is missing; the conversation has no lines");
    for (const auto& line : root["Messages"].Elements()) {
        EnemyMessage m;
        m.Message = line.String("Message", "");
        // An empty text counts as missing, so Messages can hold fewer lines than the file, with
        // the rest still in file order.
        if (m.Message.empty()) {
            line["Message"].Error("is missing; the line is left out");
            continue;
        }
        m.ClickToContinue = line.Bool("ClickToContinue", true);
        m.ExpireTime = line.Float("ExpireTime", 7.0f, 0.0f);  // seconds; authored lines use 9999 for "until clicked"
        m.Sprite = line.String("Sprite", "");
        out.Messages.push_back(std::move(m));
    }
    return out;
}
