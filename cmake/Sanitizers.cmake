# ThreadSanitizer build (scripts/test --tsan, folder build-tsan). The AddressSanitizer and
# UndefinedBehaviorSanitizer build (M7_SANITIZE, scripts/test --sanitize) sets its flags with the warnings.
if(M7_TSAN)
  if(M7_SANITIZE)
    message(FATAL_ERROR "M7_TSAN and M7_SANITIZE cannot be combined: build them in separate folders")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# What every test of a sanitizer build runs with: reports stop the test; system libraries' known reports
# (see the files) are not ours to make.
set(M7_SANITIZER_TEST_ENVIRONMENT "")
if(M7_SANITIZE)
  set(M7_SANITIZER_TEST_ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
elseif(M7_TSAN)
  set(M7_SANITIZER_TEST_ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
endif()

# The fuzz build (scripts/fuzz, folder build-fuzz): every library records the coverage libFuzzer steers by;
# the fuzz programs link libFuzzer's own main.
if(M7_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
