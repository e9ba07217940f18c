// SPDX-License-Identifier: MIT
#pragma once
// The only code that compiles for Android alone (AndroidHost.cpp): the host bridge on SDL's thread.

// Host calls take SDL's JNI environment, and the host classes are looked up once through the activity's
// class loader. Runs on SDL's thread before the game starts.
void attachHostToActivity();
