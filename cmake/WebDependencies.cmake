# The browser build (Emscripten). scripts/web.sh builds SDL2, Bullet and SQLite for WebAssembly
# from Debian's source packages into one prefix, and links Debian's header-only libraries (glm,
# nlohmann-json, fmt, CLI11, stb) into its include folder: nothing comes from Emscripten's ports.
set(CROWDRIG_WEB_PREFIX "" CACHE PATH "Prefix holding the WebAssembly libraries that scripts/web.sh builds")
if(NOT IS_DIRECTORY "${CROWDRIG_WEB_PREFIX}/include")
  message(FATAL_ERROR "CROWDRIG_WEB_PREFIX must name the prefix scripts/web.sh builds (got '${CROWDRIG_WEB_PREFIX}')")
endif()
set(web_include "${CROWDRIG_WEB_PREFIX}/include")
set(web_lib "${CROWDRIG_WEB_PREFIX}/lib")

# crowdrig_web_target(name [INCLUDES dir...] [LIBS file...] [DEFINES def...]): one imported interface target.
function(crowdrig_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${web_include};${ARG_INCLUDES}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARG_INCLUDES}")
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "web build: ${lib} is missing; run scripts/web.sh build")
    endif()
  endforeach()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

crowdrig_web_target(glm::glm)
crowdrig_web_target(nlohmann_json::nlohmann_json)
crowdrig_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
crowdrig_web_target(CLI11::CLI11)
crowdrig_web_target(SQLite::SQLite3 LIBS "${web_lib}/libsqlite3.a")
crowdrig_web_target(SDL2::SDL2 INCLUDES "${web_include}/SDL2" LIBS "${web_lib}/libSDL2.a")
crowdrig_web_target(crowdrig_bullet INCLUDES "${web_include}/bullet"
                    LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
# WebGL 2 is the browser's GLES 3.0; Emscripten's GL library comes with the link flags.
add_library(crowdrig_gl INTERFACE)
target_link_options(crowdrig_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(STB_INCLUDE_DIR "${web_include}/stb")

# The libc++ of Debian's Emscripten (13) keeps coroutines in <experimental/coroutine>, which
# clang 14 calls deprecated; CLI11 and nlohmann-json report bad input by throwing.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
