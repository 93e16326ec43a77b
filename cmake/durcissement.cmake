# SPDX-License-Identifier: GPL-3.0-or-later
# Hardened builds, as Debian builds its packages: the hardening flags that dpkg-buildflags gives
# (with every hardening feature asked for), or, without it, the same flags written here. The
# optimisation and debug levels stay those of the build type, and the file-prefix map, which
# serves reproducible packages and would hide the sources from a debugger, is left out. Source
# fortification needs optimisation (it warns at -O0): only the optimised builds get it.
set(durcissement_compilation -fstack-protector-strong -Wformat -Werror=format-security)
set(durcissement_fortification -D_FORTIFY_SOURCE=2)
set(durcissement_liens -Wl,-z,relro -Wl,-z,now)

find_program(TIVAREL_DPKG_BUILDFLAGS dpkg-buildflags)
if(TIVAREL_DPKG_BUILDFLAGS)
    set(durcissement_compilation)
    set(durcissement_fortification)
    set(durcissement_liens)
    foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${TIVAREL_DPKG_BUILDFLAGS} --get ${variable}
            OUTPUT_VARIABLE drapeaux OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(drapeaux UNIX_COMMAND "${drapeaux}")
        foreach(drapeau IN LISTS drapeaux)
            if(drapeau MATCHES "^-(O|g|ffile-prefix-map=|fdebug-prefix-map=)")
                continue()
            elseif(drapeau MATCHES "^-D_FORTIFY_SOURCE")
                list(APPEND durcissement_fortification ${drapeau})
            elseif(variable STREQUAL LDFLAGS)
                list(APPEND durcissement_liens ${drapeau})
            else()
                list(APPEND durcissement_compilation ${drapeau})
            endif()
        endforeach()
    endforeach()
endif()
message(STATUS "Hardening: ${durcissement_compilation} ${durcissement_fortification} "
    "${durcissement_liens}")

add_compile_options(${durcissement_compilation})
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo>:${durcissement_fortification}>")
add_link_options(${durcissement_liens})
