// SPDX-License-Identifier: MIT
#pragma once
// A track segment's kind. 0..59 single track, 60..92 dual-track pictures, 93..101 further single-track
// variants; any other number builds nothing.
using ElementsType = int;

constexpr ElementsType kElementsTypeFirst = 0;
constexpr ElementsType kElementsTypeLast = 101;
constexpr int kSingleTrackKinds = 60;  // kinds 0..59, what FOLLOW draws from
