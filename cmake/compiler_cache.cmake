# Compiles through ccache when it is installed, so that a file compiled
# before with the same flags and the same headers is not compiled again.
# Paths are rewritten relative to the tree, and the working directory is left
# out of the hash, so a fresh clone of the tree shares the cache with the last
# one. A launcher given on the command line is kept.
find_program(SC_CCACHE ccache)
if(SC_CCACHE)
  set(sc_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
                  ${SC_CCACHE})
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${sc_launcher})
    endif()
  endforeach()
endif()
