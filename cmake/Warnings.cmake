# One set of warnings for all of our own code; every warning is an error.
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  -Wno-missing-field-initializers)

add_library(corvane_sanitizers INTERFACE)
if(CORVANE_SANITIZE)
  target_compile_options(corvane_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(corvane_sanitizers INTERFACE -fsanitize=address,undefined)
  # Each program carries the sanitizers' settings and the leak suppressions, so that no run
  # depends on its environment to check as the suite does.
  set(leak_suppressions ${CMAKE_SOURCE_DIR}/tests/support/lsan.supp)
  file(READ ${leak_suppressions} CORVANE_LEAK_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${leak_suppressions})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp.in
    ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
  target_sources(corvane_sanitizers INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp>)
elseif(CORVANE_TSAN)
  target_compile_options(corvane_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(corvane_sanitizers INTERFACE -fsanitize=thread)
endif()
