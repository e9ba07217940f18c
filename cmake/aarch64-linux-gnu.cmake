# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit ARM with Debian's toolchain (crossbuild-essential-arm64) against the :arm64
# multiarch packages; the test programs run through qemu's user-mode emulator, no binfmt needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The multiarch packages put the arm64 loader and libraries beside the host's, so the emulator's root is /.
# Not /usr/aarch64-linux-gnu: its cross C library is another glibc build than the :arm64 packages were
# linked with, and a program that starts a thread or forks then hangs for good.
find_program(OS_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${OS_QEMU_AARCH64} -L /)

# GCC 12 for aarch64 reports std::string's inlined small-buffer copies as out of bounds at -O1 and up (a
# false positive, GCC bug 105329, in four test bodies); it stays a warning here instead of failing the build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-error=array-bounds")
