add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Aggregates are filled with designated initializers that name only what differs from the members'
# defaults; GCC before 14 reports every member they leave out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
  add_compile_options(-Wno-missing-field-initializers)
endif()

# GCC 12 reports -Wrestrict false positives inside std::string's operator+ when optimising (GCC bug
# 105329); pages of them would hide the real warnings of a release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(M7_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
