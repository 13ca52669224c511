# How the build runs fast on a small machine: the compiler cache, the linker and the amount of debug
# information.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # ccache reuses a compile that used a precompiled header only with these sloppinesses; given here for
  # this build alone, the shared ccache settings stay as they are. Paths under the checkout are hashed
  # relative to it, so a second clone of the same sources reuses the first one's objects.
  set(M7_CCACHE env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${M7_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${M7_CCACHE})
endif()

# lld links the plug-ins and the test programs several times faster than the default linker.
find_program(M7_LLD ld.lld)
if(M7_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The test build keeps line tables only (enough for a backtrace with file and line): full debug information
# doubles the objects and the link time. The sanitizer builds keep it all for their reports.
if(NOT M7_SANITIZE AND NOT M7_TSAN)
  set(CMAKE_C_FLAGS_DEBUG "-g1")
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
endif()
