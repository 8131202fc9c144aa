# cmake -DCOMPILER=... -DSOURCES=a.cpp|b.cpp -DFLAGS=-msse2|-mfpmath=sse -P x87_refused.cmake
# The core's sources compile for 32-bit x86 with SSE2 arithmetic (FLAGS) and refuse to
# compile with x87 arithmetic.
string(REPLACE "|" ";" SOURCES "${SOURCES}")
string(REPLACE "|" ";" FLAGS "${FLAGS}")
foreach(source ${SOURCES})
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${FLAGS} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${source} with ${FLAGS}: does not compile:\n${errors}")
  endif()
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only -mfpmath=387 ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(status EQUAL 0 OR NOT errors MATCHES "needs SSE2 arithmetic")
    message(SEND_ERROR "${source} with -mfpmath=387: compiled, expected the x87 refusal:\n${errors}")
  endif()
endforeach()
