/*
 * Supplies dialogue pieces that do not come straight from a script, working on copies so the
 * caller's lines stay unchanged.
 */
#include "game/enemies/EnemyLines.h"

#include "game/enemies/Enemy.h"

std::string EnemyLines::Portrait(const Enemy& enemy, const char* portraitField) {
    const auto it = enemy.authored.find(portraitField);
    return it == enemy.authored.end() ? std::string() : it->second;
}

std::vector<EnemyMessage> EnemyLines::WithoutLast(std::vector<EnemyMessage> lines) {
    // Removing from an empty vector is undefined, so an empty set comes back empty.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

EnemyMessage EnemyLines::Line(std::string text, const std::string& portrait) {
    EnemyMessage line;
    line.Message = std::move(text);
    line.Sprite = portrait;
    return line;
}
