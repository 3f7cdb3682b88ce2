#pragma once
// The one place the GL functions come from: libepoxy on desktops, the system's GLES 3 header
// where there is no epoxy (WebGL 2 under emscripten).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
