// SPDX-License-Identifier: MIT
#pragma once
// What a road of the 2CARS playfield reports to the playfield that holds it.
class RoadContainerListener {
  public:
    virtual ~RoadContainerListener() = default;
    virtual void onUpdateHeight(int delta) = 0;
    virtual void onGameOver() = 0;
};
