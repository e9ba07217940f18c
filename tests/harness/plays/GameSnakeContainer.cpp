// SPDX-License-Identifier: MIT
// SNAKE: a short drag starts the game; a swipe right runs the snake into the right wall.
#include "modes/GameSnakeContainer.h"
#include "harness/ModePlays.h"

namespace {
using Snake = GameSnakeContainer;

// A path through every cell of columns 0..19 and rows 0..35 that comes back to its start: up column 0,
// then down and up the other columns in turn, and home along row 0. A snake shorter than it that keeps
// to it never meets itself nor a wall.
int cycleDirection(int c, int r) {
    if (c == 0) return r < 35 ? Snake::kUp : Snake::kRight;
    if (r == 0) return Snake::kLeft;
    if (c % 2 == 1) return r > 1 ? Snake::kDown : (c == 19 ? Snake::kDown : Snake::kRight);
    return r < 35 ? Snake::kUp : Snake::kRight;
}

void keepToTheCycle(Container* field) {
    auto* snake = dynamic_cast<Snake*>(field);
    if (!snake || !snake->getHead()) return;
    if (snake->getHead()->mColumn > 19 || snake->getHead()->mRow > 35) {
        snake->setDirection(snake->getHead()->mColumn > 19 ? Snake::kLeft : Snake::kDown);
        return;
    }
    snake->setDirection(cycleDirection(snake->getHead()->mColumn, snake->getHead()->mRow));
    if (snake->getBody().size() < 150) snake->addBallT2Last(50);  // blocks eat the tail; a long one stays
}
}  // namespace

OS_MODE_PLAY(44) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 500});
        h.step();
        h.touchMove({330, 505});
        h.step();
        h.touchEnd({330, 505});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({200, 500});
        h.step();
        h.drag({200, 500}, {340, 500}, 4);
        h.touchEnd({340, 500});
        h.step();
        for (int i = 0; i < 30 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        auto* snake = dynamic_cast<Snake*>(field);
        if (!snake || !top) return;
        for (int i = 0; i < 60 && snake->getBlockCount() < Snake::kBlockLimit; ++i)
            snake->checkPosAndCreateBlock();
        snake->addBallT2Last(200);  // a long tail, as a long run grows it
    };
    play.keepAlive = keepToTheCycle;
    return play;
}
