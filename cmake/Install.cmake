# SPDX-License-Identifier: MIT
#
# How the project installs. Three components:
#   runtime      libtlx27n.so.1, what any program using the library needs at run time
#   development  the header, the libtlx27n.so link, tlx27n.pc and the CMake package
#   programs     the programs, their plug-in, manual pages and desktop files
# `cmake --install <build>` installs all three. Programs find libtlx27n.so.1 through a library
# search path relative to themselves, so that an install to any prefix runs without ldconfig.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The tray program's private folder: libVxMicCtl.so, which it loads by path at run time.
set(TLX27N_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/tlx27n)
# The same folder as seen from the programs' folder.
file(RELATIVE_PATH TLX27N_PLUGINDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TLX27N_INSTALL_PLUGINDIR})
# The udev rule that gives the user at the seat the unit's node (relative: below the prefix),
# and its folder as seen from the programs' folder, where the tray program looks for it to say
# how to install it.
set(TLX27N_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Where the udev rule is installed (relative paths are below the install prefix)")
if(IS_ABSOLUTE "${TLX27N_UDEV_RULES_DIR}")
  set(udev_full ${TLX27N_UDEV_RULES_DIR})
else()
  set(udev_full ${CMAKE_INSTALL_PREFIX}/${TLX27N_UDEV_RULES_DIR})
endif()
file(RELATIVE_PATH TLX27N_UDEV_RULES_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${udev_full})
# The tray program's AppStream id (the maker's reversed domain) and its data folder, with the
# translations and the user's manual.
set(TLX27N_APPSTREAM_ID com.morvane.tlx27n_controller)
set(TLX27N_INSTALL_APPDATADIR ${CMAKE_INSTALL_DATADIR}/tlx27n-controller)
# The same folder as seen from the programs' folder, where the tray program looks for it.
file(RELATIVE_PATH TLX27N_APPDATADIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TLX27N_INSTALL_APPDATADIR})

# tlx27n_install_program(<target>): installs a program into the programs' folder, with a library
# search path from there to the library folder ($ORIGIN/../lib for the usual layout).
function(tlx27n_install_program target)
  file(RELATIVE_PATH libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libdir}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endfunction()

# tlx27n_man_page(<name>.<section>.in): fills in the project's version and release date
# (@PROJECT_VERSION@, @TLX27N_RELEASE_DATE@), compresses the page and installs it. Every page
# is listed in the global property TLX27N_MAN_PAGES (the uncompressed pages in the build tree)
# for the tests.
find_program(TLX27N_GZIP gzip REQUIRED)
function(tlx27n_man_page source)
  get_filename_component(page ${source} NAME_WLE)
  string(REGEX MATCH "[0-9]$" section ${page})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${page})
  configure_file(${source} ${out} @ONLY)
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${TLX27N_GZIP} -9nf -k ${out}
    DEPENDS ${out}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${out}.gz)
  install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT programs)
  set_property(GLOBAL APPEND PROPERTY TLX27N_MAN_PAGES ${out})
endfunction()
