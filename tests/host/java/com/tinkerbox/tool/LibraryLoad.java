// SPDX-License-Identifier: MIT
package com.tinkerbox.tool;

// Stands in for System.loadLibrary: the load hook runs inside this class's native method, so its class
// lookups go through the class loader of the host classes, as on a device.
public final class LibraryLoad {
    public static native int onLoad();
}
