# QP_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer;
# the first fault of either ends the program. With clang the same tree also
# carries libFuzzer's coverage instrumentation, so that the fuzz targets can
# link the project's own libraries and still see inside them.
option(QP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(QP_FUZZING OFF)
if(QP_SANITIZE)
  set(qp_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${qp_sanitizers})
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(QP_FUZZING ON)
  endif()
endif()
