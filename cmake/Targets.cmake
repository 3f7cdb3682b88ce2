# Each target sees only the folders of its own layer and of the targets it links: its folder is
# published through a directory of its own that holds one link to it, so an include of a folder the
# target does not depend on fails to compile.
function(crowdrig_publish_folder name folder)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# The source folder a library of ours is built from: engine_core is engine/core, app_cli is app.
function(crowdrig_library_folder name out)
  if(name MATCHES "^(engine|game|content)_(.+)$")
    set(${out} ${CMAKE_MATCH_1}/${CMAKE_MATCH_2} PARENT_SCOPE)
  elseif(name MATCHES "^app_")
    set(${out} app PARENT_SCOPE)
  elseif(name STREQUAL "crowdrig_test_support")
    set(${out} tests/support PARENT_SCOPE)
  else()
    message(FATAL_ERROR "crowdrig_library: no source folder known for ${name}")
  endif()
endfunction()

# crowdrig_library(name SOURCES ... DEPS ...): one static library of our own code.
function(crowdrig_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  crowdrig_library_folder(${name} folder)
  crowdrig_publish_folder(${name} ${folder})
  target_compile_options(${name} PRIVATE ${CROWDRIG_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(CROWDRIG_DEV_BUILD)
    target_compile_definitions(${name} PUBLIC CROWDRIG_DEV_BUILD=1)
  endif()
endfunction()

# crowdrig_test(name SOURCES ... DEPS ... [LABELS ...]): one gtest executable registered with ctest.
function(crowdrig_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CROWDRIG_WARNINGS})
  # Every test world is built through the engine's world builder, as the game's is.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} engine_world GTest::gtest_main GTest::gmock)
  # A test sees the test folders and what it links, nothing else of the tree.
  crowdrig_publish_folder(${name} tests)
  target_compile_definitions(${name} PRIVATE CROWDRIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  set(environment "")
  if(CROWDRIG_SANITIZE AND "window" IN_LIST ARG_LABELS)
    # Mesa's driver is unloaded before the leak check, so its few blocks show as leaks of no
    # module: window tests skip the leak check, every logic test keeps it.
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" ${environment})
endfunction()

# crowdrig_bench(name SOURCES ... DEPS ...): one Google Benchmark executable.
function(crowdrig_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CROWDRIG_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} engine_world benchmark::benchmark)
  crowdrig_publish_folder(${name} bench)
endfunction()
