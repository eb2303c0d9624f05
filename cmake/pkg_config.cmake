# sixteen.pc, the package for pkg-config, made from the link graph of the
# sixteen target, so that a library added to it or a host's new outside
# dependency reaches the file without anyone listing them twice.

# Outside libraries the targets link: the names of their own pkg-config
# files and of the Debian packages that hold those.
set(SIXTEEN_PKG_CONFIG_NAMES "PkgConfig::SDL2=sdl2=libsdl2-dev" "PNG::PNG=libpng=libpng-dev")

# Appends item, after all it links, to sixteen_link_order in the caller's
# scope: the order has every library after those that need it reversed, so
# the caller reverses it for the linker.
function(sixteen_visit_links item)
  if(item IN_LIST sixteen_link_order OR item IN_LIST sixteen_link_visiting)
    return()
  endif()
  list(APPEND sixteen_link_visiting ${item})
  if(TARGET ${item})
    get_target_property(imported ${item} IMPORTED)
    if(NOT imported)
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
        foreach(link IN LISTS links)
          sixteen_visit_links(${link})
        endforeach()
      endif()
    endif()
  endif()
  list(APPEND sixteen_link_order ${item})
  set(sixteen_link_order ${sixteen_link_order} PARENT_SCOPE)
endfunction()

# Writes the file for target into output: its libraries in link order in
# Libs, the outside libraries in
# Requires (static libraries carry no link of their own, so a program's
# ordinary link needs them, not only a --static one), and the prefix found
# from the file's own folder, so that the installed tree may be moved or
# unpacked anywhere. packages_out names the Debian packages of those
# outside libraries, which building on the package needs.
function(sixteen_write_pkg_config target output packages_out)
  set(sixteen_link_order)
  set(sixteen_link_visiting)
  sixteen_visit_links(${target})
  list(REVERSE sixteen_link_order)
  set(libs)
  set(requires)
  set(packages)
  foreach(item IN LISTS sixteen_link_order)
    if(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      get_target_property(type ${item} TYPE)
      if(imported)
        set(known ${SIXTEEN_PKG_CONFIG_NAMES})
        list(FILTER known INCLUDE REGEX "^${item}=")
        if(NOT known)
          message(FATAL_ERROR
            "${target} links ${item}: give its pkg-config name in ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        endif()
        string(REPLACE "=" ";" known "${known}")
        list(GET known 1 name)
        list(GET known 2 package)
        list(APPEND requires ${name})
        list(APPEND packages ${package})
      else()
        if(type MATCHES "^(STATIC|SHARED)_LIBRARY$")
          get_target_property(name ${item} OUTPUT_NAME)
          if(NOT name)
            set(name ${item})
          endif()
          list(APPEND libs -l${name})
        endif()
      endif()
    elseif(item MATCHES "^\\$<")
      message(FATAL_ERROR
        "${target} links ${item}, which ${CMAKE_CURRENT_FUNCTION_LIST_FILE} cannot write")
    elseif(item MATCHES "^-")
      list(APPEND libs ${item})
    else()
      list(APPEND libs -l${item})
    endif()
  endforeach()
  list(JOIN libs " " SIXTEEN_PC_LIBS)
  list(JOIN requires " " SIXTEEN_PC_REQUIRES)
  cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
    OUTPUT_VARIABLE SIXTEEN_PC_PREFIX)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/sixteen.pc.in ${output} @ONLY)
  list(JOIN packages ", " packages)
  set(${packages_out} "${packages}" PARENT_SCOPE)
endfunction()
