#pragma once
#include <string>
#include <vector>

#include "game/presentation/EnemyMessage.h"

class Enemy;

// What the Lords' lines are made from besides their scripts: the portrait their template authors, a set shortened
// by its last line, and the lines of fixed text.
class EnemyLines {
public:
    // The picture the enemy's template authors under that field; none when it authors none.
    static std::string Portrait(const Enemy& enemy, const char* portraitField);
    // The lines without the last one (a set that loses its last line after the first phase).
    static std::vector<EnemyMessage> WithoutLast(std::vector<EnemyMessage> lines);
    // One line of fixed text.
    static EnemyMessage Line(std::string text, const std::string& portrait);
};
