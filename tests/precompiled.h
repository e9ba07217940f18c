// SPDX-License-Identifier: MIT
#pragma once
// What most test files include, parsed once for all of them (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "harness/ModeHarness.h"
#include "playfield/GamePhysicsCCSprite.h"
