# The libraries the engine and the game stand on, one imported target each, so that every module
# links only what it uses. Debian packages: scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(STATION_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(STATION_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(STATION_GLES2 REQUIRED IMPORTED_TARGET egl glesv2)
pkg_check_modules(STATION_FONTS REQUIRED IMPORTED_TARGET freetype2 harfbuzz fontconfig)
pkg_check_modules(STATION_EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(STATION_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(STATION_ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(STATION_MD REQUIRED IMPORTED_TARGET libmd)
pkg_check_modules(STATION_CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(STATION_STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(STATION_GLTF REQUIRED IMPORTED_TARGET tinygltf)
pkg_check_modules(STATION_RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)

# Every library at once, for a tool that wants them all.
add_library(station_deps INTERFACE)
target_link_libraries(station_deps INTERFACE
  PkgConfig::STATION_SDL2 PkgConfig::STATION_MIXER PkgConfig::STATION_GLES2 PkgConfig::STATION_FONTS
  PkgConfig::STATION_EXPAT PkgConfig::STATION_CURL PkgConfig::STATION_ZIP PkgConfig::STATION_MD
  PkgConfig::STATION_CRYPTO PkgConfig::STATION_STB PkgConfig::STATION_GLTF
  PkgConfig::STATION_RAPIDJSON Threads::Threads ${CMAKE_DL_LIBS})
