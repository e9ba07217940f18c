// SPDX-License-Identifier: MIT
// The compiled form of precompiled.h is made beside this file's object; the object itself is unused.
#include "precompiled.h"
