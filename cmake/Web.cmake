# The web build (scripts/web): Emscripten, with the libraries web/build-deps compiled from Debian's
# source packages into KESTREL_WEB_DEPS. They are offered under the desktop's target names, so
# that the layers' own CMake lists stay as they are.

set(KESTREL_WEB_DEPS "" CACHE PATH "Where web/build-deps installed the web build's libraries")
if(NOT EXISTS "${KESTREL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "the web build's libraries are not in KESTREL_WEB_DEPS (${KESTREL_WEB_DEPS}): run scripts/web")
endif()

# kestrel_web_library(TARGET [LIBS lib...] [INCLUDES dir...] [DEFINES def...] [DEPENDS target...])
function(kestrel_web_library TARGET)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;DEPENDS" ${ARGN})
  add_library(${TARGET} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libraries "${KESTREL_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(${TARGET} INTERFACE ${libraries} ${ARG_DEPENDS})
  target_include_directories(${TARGET} SYSTEM INTERFACE "${KESTREL_WEB_DEPS}/include" ${ARG_INCLUDES})
  target_compile_definitions(${TARGET} INTERFACE ${ARG_DEFINES})
endfunction()

kestrel_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${KESTREL_WEB_DEPS}/include/SDL2")
kestrel_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype DEPENDS SDL2::SDL2)
kestrel_web_library(SDL2_image::SDL2_image LIBS SDL2_image DEPENDS SDL2::SDL2)
kestrel_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer DEPENDS SDL2::SDL2)
kestrel_web_library(nlohmann_json::nlohmann_json)
kestrel_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
kestrel_web_library(spdlog::spdlog DEFINES SPDLOG_FMT_EXTERNAL DEPENDS fmt::fmt)
kestrel_web_library(CLI11::CLI11)
kestrel_web_library(pugixml::pugixml LIBS pugixml)
# The save's OpenSSL calls, answered by Mbed TLS (src/platform/save/web).
kestrel_web_library(OpenSSL::Crypto LIBS mbedcrypto INCLUDES "${PROJECT_SOURCE_DIR}/src/platform/save/web/compat")
# No fontconfig (the page brings its font) and no threads (any static host serves the page).
kestrel_web_library(PkgConfig::FONTCONFIG)
kestrel_web_library(Threads::Threads)

# What the toolchain's library lacks, lent to std (src/platform/runtime/web/compat).
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/runtime/web/compat")
# Bad content is reported through exceptions in places; the page catches them as the desktop does.
add_compile_options(-fexceptions)
# The coroutine header lent to std stands on the experimental one, which this compiler warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# A routine that finishes hands control straight to the one awaiting it: a tail call in WebAssembly.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
