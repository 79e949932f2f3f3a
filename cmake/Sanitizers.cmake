# The checking builds of CI, each in a build folder of its own: ASan and UBSan over everything,
# and the libFuzzer targets (clang), whose libraries carry the fuzzer's coverage hooks. The two
# go together: `make test` runs the tests and the short fuzz run from one clang build.
option(TARVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TARVO_FUZZ "Build the libFuzzer targets (needs clang and its fuzzer runtime)" OFF)

if(TARVO_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles(
    "extern \"C\" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }" TARVO_FUZZER_LINKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT TARVO_FUZZER_LINKS)
    message(FATAL_ERROR "TARVO_FUZZ needs clang++ with its libFuzzer runtime (Debian: libclang-rt-14-dev)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TARVO_SANITIZE OR TARVO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
