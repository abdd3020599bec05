# Compiler settings shared by every room: warnings as errors, ccache, mold, sanitizers.
find_program(HM_CCACHE ccache)
if(HM_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${HM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HM_CCACHE})
endif()

find_program(HM_MOLD mold)
if(HM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)

if(HM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(HM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
