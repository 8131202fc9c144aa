# GoogleTest from Debian's source package, built for whichever target this tree builds.
set(KORVATH_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${KORVATH_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# korvath_add_gtest(target): registers a GoogleTest program with ctest. Natively each case
# is its own ctest test; under Wine the whole program is one test, which saves a Wine start
# per case.
function(korvath_add_gtest target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  if(WIN32)
    if(KORVATH_WINE_TESTS)
      add_test(NAME ${target} COMMAND ${target})
    endif()
  else()
    gtest_discover_tests(${target} TEST_PREFIX ${target}. DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# korvath_link_under_test(target library): links a test program with `library`, or with its
# build under the sanitizers (`library`_sanitized) where the tree has one.
function(korvath_link_under_test target library)
  if(TARGET ${library}_sanitized)
    target_link_libraries(${target} PRIVATE ${library}_sanitized)
  else()
    target_link_libraries(${target} PRIVATE ${library})
  endif()
endfunction()
