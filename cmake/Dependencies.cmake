# Every library comes from Debian's packages (scripts/setup.sh installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(crowdrig_gl INTERFACE)
target_link_libraries(crowdrig_gl INTERFACE PkgConfig::EPOXY)

# Debian's BulletConfig.cmake is broken: use the find module.
find_package(Bullet REQUIRED)
add_library(crowdrig_bullet INTERFACE)
target_include_directories(crowdrig_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(crowdrig_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)

if(CROWDRIG_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CROWDRIG_BENCH)
  find_package(benchmark REQUIRED)
endif()
