#pragma once
// The one GL include of the renderer: libepoxy on desktops, the GLES 3 headers in a browser,
// where WebGL 2 is GLES 3.0 and Emscripten binds the functions itself.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
