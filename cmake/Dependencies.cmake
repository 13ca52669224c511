# Every package found here is installed by scripts/deps.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
if(M7_TESTS)
  find_package(GTest REQUIRED)
endif()
if(M7_BENCH)
  find_package(benchmark REQUIRED)
endif()
