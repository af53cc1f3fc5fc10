#pragma once

namespace engine {

// Keys the game reads. Letters and digits follow their ASCII codes so a typed character maps to its key.
enum class KeyCode : int {
    NONE = 0,
    BACKSPACE = 8,
    TAB = 9,
    RETURN = 13,
    ESCAPE = 27,
    SPACE = 32,
    ALPHA0 = '0', ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    DELETE = 127,
    UP_ARROW = 256, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    HOME, END, PAGE_UP, PAGE_DOWN, KEYPAD_ENTER,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    COUNT
};

}  // namespace engine
