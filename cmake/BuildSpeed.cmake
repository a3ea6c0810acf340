# Shorter clean builds (CI builds everything twice from nothing, on as few as 2 cores). Nearly every
# file pulls the same ~120k lines of standard library, glm, nlohmann/json and fmt through the engine's
# core headers, and parsing them again is most of a small file's compile time. The presets CI uses
# turn on two things here; a plain configure leaves both off (a file missing an include of its own
# still fails there, and ccache caches every file on its own):
#   TAVO_PCH           those headers precompiled once per build (one header for the libraries and
#                      executables, one that adds GoogleTest for the test binaries) and reused by
#                      every target;
#   CMAKE_UNITY_BUILD  CMake's unity build: a target's files compiled a batch at a time, so the
#                      inline code of those headers is also optimised once per batch, not per file.
option(TAVO_PCH "Precompile the standard and third-party headers nearly every file includes" OFF)

# mold links a test binary in about half the CPU time of the default linker (the sanitizers'
# binaries with their debug information too); packages.txt installs it, and a machine without it
# links as before.
option(TAVO_MOLD "Link with mold when it is installed" ON)
if(TAVO_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold TAVO_HAS_MOLD)
  if(TAVO_HAS_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# Files that keep their own translation unit in a unity build: each defines a file-local name (in an
# anonymous namespace) that a neighbour in the same target defines too. Paths from the top folder.
set(TAVO_UNITY_SKIP
    engine/anim/AnimatorController.cpp
    game/enemies/TavoCannonShooter.cpp
    game/enemies/TavoChaseBehaviour.cpp
    game/enemies/TavoEnemyKnockback.cpp
    game/enemies/TavoThrowerBehaviour.cpp
    game/frontend/StoragePermission.cpp
    game/frontend/TavoSelectedLevelPanel.cpp
    game/frontend/TavoSettingsMenu.cpp
    game/frontend/TavoTitleScreen.cpp
    game/levelplay/TavoPlayerSpawnPoint.cpp
    game/levelplay/TavoTransitionManager.cpp
    game/player/TavoWorldInteraction.cpp
    tests/engine/math/VectorTest.cpp
    tests/engine/render/PictureTest.cpp
    tests/game/frontend/SettingsTest.cpp
    tests/game/frontend/TitleScreenTest.cpp
    tests/game/scenario/Level1_2Test.cpp
    tests/game/scenario/Level1_3Test.cpp
    tests/game/scenario/Level1_4Test.cpp
    tests/game/scenario/Level1_BTest.cpp
    tests/game/scenario/Level1_STest.cpp
    tests/game/scenario/StoryArtTest.cpp
    tests/game/services/OrbelServicesPrefabTest.cpp)

set(TAVO_PCH_HEADERS
    <algorithm>
    <any>
    <array>
    <cmath>
    <cstdint>
    <cstring>
    <deque>
    <filesystem>
    <functional>
    <map>
    <memory>
    <optional>
    <random>
    <set>
    <span>
    <sstream>
    <string>
    <string_view>
    <typeindex>
    <unordered_map>
    <unordered_set>
    <utility>
    <variant>
    <vector>
    <glm/glm.hpp>
    <glm/gtc/matrix_transform.hpp>
    <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>
    <fmt/format.h>)

# Every target of the build, from DIR down.
function(tavo_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    tavo_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The host targets that own the precompiled headers. A precompiled header is only taken by a file
# compiled with the definitions it was made with, so every user gets the same two the host has:
# FMT_SHARED (fmt is linked as a shared library everywhere) and _REENTRANT (SDL's flags; nothing
# more than what _GNU_SOURCE already selects in glibc). -Winvalid-pch says so in the log when a
# file cannot take its header, rather than silently parsing everything again.
set(TAVO_PCH_DEFINITIONS FMT_SHARED _REENTRANT)
function(tavo_add_pch_host name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only builds the precompiled header.\n")
  add_library(${name} STATIC ${source})
  target_compile_options(${name} PRIVATE ${TAVO_WARNINGS})
  target_compile_definitions(${name} PRIVATE ${TAVO_PCH_DEFINITIONS})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${TAVO_PCH_HEADERS})
endfunction()

# Applies the unity exclusions and, with TAVO_PCH, the precompiled headers to every target of ours
# (the ones compiled with our warnings; the fuzz targets have sanitizer flags of their own).
function(tavo_speed_up_build)
  tavo_targets_below(${PROJECT_SOURCE_DIR} targets)
  if(TAVO_PCH)
    tavo_add_pch_host(tavo_pch glm::glm nlohmann_json::nlohmann_json fmt::fmt)
    if(TAVO_BUILD_TESTS)
      find_package(GTest REQUIRED)
      tavo_add_pch_host(tavo_pch_tests glm::glm nlohmann_json::nlohmann_json fmt::fmt GTest::gtest GTest::gmock)
      target_precompile_headers(tavo_pch_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  endif()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE absolute)
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      if(relative IN_LIST TAVO_UNITY_SKIP)
        set_property(SOURCE ${absolute} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT TAVO_PCH OR NOT "-Wpedantic" IN_LIST options OR "${options}" MATCHES "fuzzer")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libraries)
      target_precompile_headers(${target} REUSE_FROM tavo_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM tavo_pch)
    endif()
    target_compile_definitions(${target} PRIVATE ${TAVO_PCH_DEFINITIONS})
    target_compile_options(${target} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
  endforeach()
endfunction()
