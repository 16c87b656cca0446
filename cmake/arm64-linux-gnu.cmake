# Cross build for 64-bit ARM (Raspberry Pi OS / Debian arm64) on a Debian
# amd64 machine with multiarch:
#   cmake -S . -B build-arm64 --toolchain cmake/arm64-linux-gnu.cmake
# Needs crossbuild-essential-arm64 and the arm64 -dev packages
# (scripts/arm64.sh installs them). Qt's code generators (moc, rcc, uic)
# run on the build machine: they come from the amd64 qt6-base-dev-tools.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers are found in the arm64 multiarch folders of /usr
# (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu); programs
# only among the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the arm64 libraries' .pc files, never the build
# machine's (libpulse is found that way).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Qt 6 built for another machine takes its tools from the host's Qt.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE vorndek_build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT vorndek_build_multiarch)
  set(vorndek_build_multiarch x86_64-linux-gnu)
endif()
set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${vorndek_build_multiarch}/cmake CACHE PATH "Qt for the build machine's CMake files")

# Programs built here run under the user-mode emulator where CMake runs
# them (test discovery, for one). They run with the arm64 multiarch loader
# and C library (libc6:arm64, under /), never with the cross compiler's
# copies in /usr/aarch64-linux-gnu: that loader is another build of the C
# library than the libc.so.6 the other arm64 libraries bring in, and the
# two share private data whose layout changed between the builds (a
# program that started a thread or forked spun for ever in the C library).
find_program(VORNDEK_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(VORNDEK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORNDEK_QEMU_AARCH64};-L;/)
endif()

# The Debian package's architecture (cpack asks dpkg otherwise, which
# names the build machine's).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
