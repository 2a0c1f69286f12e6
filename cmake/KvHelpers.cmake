# The demo install that the tests of this build tree share: ctest's `demo_install`
# fixture (tests/CMakeLists.txt) writes it afresh before the first test that reads it.
set(KV_DEMO_INSTALL_DIR ${CMAKE_BINARY_DIR}/demo-install)

# kv_requires_demo_install(TARGET): the target's tests read the shared demo install,
# whose directory they get as KV_DEMO_INSTALL_DIR. Returns the test properties to add.
macro(kv_requires_demo_install target properties)
  target_compile_definitions(${target} PRIVATE KV_DEMO_INSTALL_DIR="${KV_DEMO_INSTALL_DIR}")
  add_dependencies(${target} kelvane-data)
  set(${properties} FIXTURES_REQUIRED demo_install)
endmacro()

# kv_add_test(NAME [DEMO_INSTALL] SOURCES... LIBS libs...): one GoogleTest executable
# registered with ctest; DEMO_INSTALL when its tests read the shared demo install.
function(kv_add_test name)
  cmake_parse_arguments(T "DEMO_INSTALL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # GoogleTest's headers dominate a test file's compile time: parse them once a target.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set(install_properties)
  if(T_DEMO_INSTALL)
    kv_requires_demo_install(${name} install_properties)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${install_properties})
endfunction()

# kv_add_fuzzer(NAME SOURCE LIBS libs... [SECONDS n]): a libFuzzer target under the
# sanitizer build (run for a bounded time by ctest); elsewhere a replay of its corpus.
function(kv_add_fuzzer name)
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  if(KV_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME fuzz.${name}
             COMMAND ${name} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=1 ${workdir} ${corpus})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_compile_definitions(${name} PRIVATE KV_FUZZ_REPLAY=1)
    add_test(NAME fuzz-replay.${name} COMMAND ${name} ${corpus})
  endif()
endfunction()
