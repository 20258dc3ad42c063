# Every dependency comes from a Debian package; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)

# libtinyxml-dev ships no .pc file on every release; find it directly.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(zelto_tinyxml INTERFACE)
target_include_directories(zelto_tinyxml INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(zelto_tinyxml INTERFACE ${TINYXML_LIBRARY})
# Debian builds TinyXML with its STL interface.
target_compile_definitions(zelto_tinyxml INTERFACE TIXML_USE_STL)

find_path(UTF8CPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(zelto_utf8cpp INTERFACE)
target_include_directories(zelto_utf8cpp INTERFACE ${UTF8CPP_INCLUDE_DIR})

# Drawing and text of the platform's headless toolkit; linked to the platform library only.
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig)
# The platform's IBus engine (libibus-1.0, with GLib); linked to the platform library only.
pkg_check_modules(IBUS REQUIRED IMPORTED_TARGET ibus-1.0)

add_library(zelto_deps INTERFACE)
target_link_libraries(zelto_deps INTERFACE
  PkgConfig::SQLITE3 PkgConfig::ZLIB PkgConfig::MINIZIP PkgConfig::HUNSPELL
  zelto_tinyxml zelto_utf8cpp Threads::Threads)
