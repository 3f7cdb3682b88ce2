# Link options of the browser build's executable: crowdrig.js, crowdrig.wasm and crowdrig.data
# (the assets and fonts, packed) for the page in web/, which scripts/web.sh puts beside them.
find_file(CROWDRIG_WEB_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(CROWDRIG_WEB_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The unwind that starts the browser loop must leave the frames of main() in place: without
# exception landing pads in these two files nothing on that path restores the stack pointer.
set_source_files_properties(main.cpp BrowserFrameLoop.cpp PROPERTIES COMPILE_OPTIONS -fno-exceptions)

file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(web_store_js ${PROJECT_SOURCE_DIR}/web/store.js)
set_property(TARGET crowdrig APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_store_js})
# The game finds its fonts where Debian keeps them, so they are packed under the same path.
target_link_options(crowdrig PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's browser audio calls these two of emscripten's own JavaScript helpers.
  "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--pre-js ${web_store_js}"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CROWDRIG_WEB_FONT_REGULAR}@${CROWDRIG_WEB_FONT_REGULAR}"
  "SHELL:--preload-file ${CROWDRIG_WEB_FONT_BOLD}@${CROWDRIG_WEB_FONT_BOLD}")
