# Pixmoor as a Linux desktop program: what `cmake --install` puts where
# (GNUInstallDirs under CMAKE_INSTALL_PREFIX, DESTDIR honoured), and the
# Debian package CPack makes of it. Included from the top-level CMakeLists.txt
# once the Pixmoor target exists.
#
#   bin/pixmoor                                   the program
#   share/applications/<id>.desktop               its menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png     16 to 256 pixels
#   share/metainfo/<id>.metainfo.xml              AppStream data
#   share/pixmoor/samples/                        the sample glyphs
#   share/doc/pixmoor/copyright                   the licence, in Debian's form
#   share/doc/pixmoor/changelog.gz                the release, in Debian's form
#   share/man/man1/pixmoor.1.gz                   the manual page

include(GNUInstallDirs)

# Where the package installs; with the build's own install prefix these are
# the folders the program is installed into, which keep no settings beside
# the program whoever runs it (core/settings/settings_place.h).
set(pixmoor_package_prefix /usr)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/core/settings/settings_place.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS
             "PIXMOOR_INSTALL_FOLDERS=\"${CMAKE_INSTALL_FULL_BINDIR}:${pixmoor_package_prefix}/${CMAKE_INSTALL_BINDIR}\"")

# One reverse-DNS name for the menu entry, the icon and the AppStream data.
set(PIXMOOR_APP_ID org.pixmoor.Pixmoor)
# The AppStream data and the package name a home page and a picture of the
# program only when the build is given their addresses; without one, its
# element or field is left out.
set(PIXMOOR_PROJECT_URL "" CACHE STRING
    "The project's home page, named in the AppStream data and the package")
# Build folders configured before kept an address that was never a home page.
if(PIXMOOR_PROJECT_URL STREQUAL "https://pixmoor.org")
  set_property(CACHE PIXMOOR_PROJECT_URL PROPERTY VALUE "")
endif()
set(PIXMOOR_SCREENSHOT_URL "" CACHE STRING
    "The address of a picture of the main window, for the AppStream data")
set(PIXMOOR_PACKAGE_MAINTAINER "Pixmoor maintainers <${PIXMOOR_ABOUT_CONTACT}>" CACHE STRING
    "The Debian package's Maintainer field: whoever ships the package")
set(pixmoor_linux ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux)
# The program names its menu entry at start-up (src/app/startup/StartUp.cpp), so
# that task bars put its windows under the entry's icon and name.
target_compile_definitions(pixmoor_app PRIVATE PIXMOOR_APP_ID="${PIXMOOR_APP_ID}")

# The program keeps its build name Pixmoor and is installed under the name
# Linux commands have. install(PROGRAMS) knows no stripping, so the package's
# strip (CPACK_STRIP_FILES, or `cmake --install --strip`) is done here; like
# Debian's own packaging it also drops the compiler's notes, which no one reads.
install(PROGRAMS $<TARGET_FILE:Pixmoor> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME pixmoor)
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pixmoor\")
    endif()")
endif()

# The menu entry starts the program in the installed samples folder, so that a
# first start shows glyphs. That folder depends on the prefix given at install
# time (`cmake --install build --prefix ~/.local`), so the entry is written
# then, each install in a scratch folder of its own.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmoor/samples)
install(CODE "
  string(RANDOM LENGTH 12 scratch)
  set(scratch \"${CMAKE_CURRENT_BINARY_DIR}/install-\${scratch}\")
  set(PIXMOOR_SAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/pixmoor/samples\")
  configure_file(\"${pixmoor_linux}/${PIXMOOR_APP_ID}.desktop.in\" \"\${scratch}/${PIXMOOR_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${scratch}/${PIXMOOR_APP_ID}.desktop\")
  file(REMOVE_RECURSE \"\${scratch}\")")

# The release this version is, named by the AppStream data and the changelog.
set(pixmoor_release_date 2026-12-16)

# The AppStream data, without the <url> or <screenshots> whose address is not
# given; the addresses go into XML, so their '&' and '<' are escaped.
set(metainfo_template ${pixmoor_linux}/${PIXMOOR_APP_ID}.metainfo.xml.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo_template})
file(READ ${metainfo_template} metainfo)
foreach(address project_url screenshot_url)
  string(TOUPPER "PIXMOOR_${address}" setting)
  string(REPLACE "&" "&amp;" ${address} "${${setting}}")
  string(REPLACE "<" "&lt;" ${address} "${${address}}")
endforeach()
if(project_url STREQUAL "")
  string(REGEX REPLACE "\n *<url type=\"homepage\">[^\n]*" "" metainfo "${metainfo}")
endif()
if(screenshot_url STREQUAL "")
  string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${PIXMOOR_APP_ID}.metainfo.xml
     CONTENT "${metainfo}" @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PIXMOOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The documents Debian asks of every package, installed by every install: the
# licence asks that its notice go with every copy. The copyright file is LICENSE
# in Debian's machine-readable form (the MIT licence is called Expat there);
# the changelog names this release, compressed as Debian's packages are, with
# no name or time in the gzip header.
set(pixmoor_docs ${CMAKE_CURRENT_BINARY_DIR}/doc)
set(license ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
file(READ ${license} license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE: no line 'Copyright (c) <years> <holders>' followed by a blank line and the terms")
endif()
set(pixmoor_copyright "${CMAKE_MATCH_1}")
# The terms as the field's continuation lines: each indented by a space, a
# blank line between paragraphs written as " .".
string(STRIP "${CMAKE_MATCH_2}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " pixmoor_license_terms " ${terms}")
configure_file(${pixmoor_linux}/copyright.in ${pixmoor_docs}/copyright @ONLY)
# Debian's changelog dates are RFC 5322 times, with the day of the week
# (worked out by Sakamoto's method, Sunday first).
function(pixmoor_changelog_time out date)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "The release date ${date} is not YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(day ${CMAKE_MATCH_3})
  math(EXPR month "${CMAKE_MATCH_2} - 1")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET offsets ${month} offset)
  list(GET months ${month} month_name)
  set(y ${year})
  if(month LESS 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
pixmoor_changelog_time(pixmoor_release_time ${pixmoor_release_date})
configure_file(${pixmoor_linux}/changelog.in ${pixmoor_docs}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${pixmoor_docs}/changelog.gz
    COMMAND ${GZIP} -9n --force --keep ${pixmoor_docs}/changelog
    DEPENDS ${pixmoor_docs}/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
# The manual page names this version and release date, and is compressed
# as Debian's policy asks of manual pages, for every install alike: man
# reads it either way.
configure_file(${pixmoor_linux}/pixmoor.1.in ${pixmoor_docs}/pixmoor.1 @ONLY)
add_custom_command(
    OUTPUT ${pixmoor_docs}/pixmoor.1.gz
    COMMAND ${GZIP} -9n --force --keep ${pixmoor_docs}/pixmoor.1
    DEPENDS ${pixmoor_docs}/pixmoor.1
    COMMENT "Compressing the manual page"
    VERBATIM)
add_custom_target(pixmoor_docs ALL DEPENDS ${pixmoor_docs}/changelog.gz ${pixmoor_docs}/pixmoor.1.gz)
install(FILES ${pixmoor_docs}/copyright ${pixmoor_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pixmoor)
install(FILES ${pixmoor_docs}/pixmoor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icons are drawn at build time from the program's own icon bitmaps. The
# 16-pixel drawing serves the small sizes a menu shows (scaled by 1, 2, 3),
# the detailed 32-pixel one the large sizes (scaled by 2, 4, 8).
set(pixmoor_icon_sizes
    16=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon16.bmp
    32=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon16.bmp
    48=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon16.bmp
    64=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon.bmp
    128=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon.bmp
    256=${CMAKE_CURRENT_SOURCE_DIR}/resources/images/icon.bmp)
set(pixmoor_icons ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
set(pixmoor_icon_files)
set(pixmoor_icon_sources)
foreach(entry ${pixmoor_icon_sizes})
  string(REGEX REPLACE "=.*" "" size "${entry}")
  string(REGEX REPLACE "^[0-9]+=" "" source "${entry}")
  list(APPEND pixmoor_icon_files ${pixmoor_icons}/${size}x${size}/apps/${PIXMOOR_APP_ID}.png)
  list(APPEND pixmoor_icon_sources ${source})
endforeach()
list(REMOVE_DUPLICATES pixmoor_icon_sources)
add_executable(pixmoor_hicolor_icons tools/hicolor_icons.cpp)
target_link_libraries(pixmoor_hicolor_icons PRIVATE pixmoor_ui)
target_compile_options(pixmoor_hicolor_icons PRIVATE ${PIXMOOR_WARNINGS})
# In a sanitizer build the tool is held to the tests' leak check.
pixmoor_sanitizer_options(pixmoor_hicolor_icons)
add_custom_command(
    OUTPUT ${pixmoor_icon_files}
    COMMAND pixmoor_hicolor_icons ${pixmoor_icons} ${PIXMOOR_APP_ID} ${pixmoor_icon_sizes}
    DEPENDS pixmoor_hicolor_icons ${pixmoor_icon_sources}
    COMMENT "Drawing the icon theme's icons"
    VERBATIM)
add_custom_target(pixmoor_icons ALL DEPENDS ${pixmoor_icon_files})
install(DIRECTORY ${pixmoor_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

file(GLOB PIXMOOR_SAMPLES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/samples/*.[bB][mM][pP])
if(PIXMOOR_SAMPLES)
  install(FILES ${PIXMOOR_SAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmoor/samples)
endif()

# --- The Debian package: `make package` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see a folder of toolbar-button glyphs as the buttons draw them")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Pixmoor shows the bitmap files of a folder 90 at a time as flat toggle\n"
    "buttons, each drawn exactly as a button draws its glyph: cut into 1, 2, 3\n"
    "or 4 images, with its transparent colour, in the up, pressed, selected and\n"
    "disabled looks. It pages through the folder, copies the selected glyph's\n"
    "path and keeps a list of favourite folders.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "${PIXMOOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIXMOOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
if(NOT PIXMOOR_PROJECT_URL STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PIXMOOR_PROJECT_URL}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${pixmoor_package_prefix})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps. Qt finds its
# window-system plugins at run time, which no linker sees, and Debian only
# recommends them: without them no window can open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt picks Wayland by itself where a Wayland compositor runs, given its
# Wayland platform; without it the program needs X11 (or Xwayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
