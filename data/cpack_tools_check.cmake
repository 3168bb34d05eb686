# Read by cpack before it builds a package. The Debian package's library
# dependencies are found by dpkg-shlibdeps on the files that `file` calls
# ELF programs; without either tool cpack would write a package that names
# none of them (and installs without Qt), so the package is refused here.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool IN ITEMS dpkg-shlibdeps file)
    string(MAKE_C_IDENTIFIER "ZEL_TOOL_${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
      message(FATAL_ERROR
        "${tool} is missing: the package's dependencies cannot be found without it. "
        "Install the packages dpkg-dev and file (sudo apt-get install dpkg-dev file).")
    endif()
  endforeach()
endif()
