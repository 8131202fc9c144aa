# 32-bit x86: SSE2 arithmetic for every target, so that every step rounds to double as in
# the other builds; the x87 unit would keep 80-bit intermediates with a wider exponent range.
# Compile options of the targets, not CMAKE_<LANG>_FLAGS, so that a tree configured with
# flags of its own keeps them. The core refuses to compile without them (double_rounding.h).
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i[3-6]86)$")
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-msse2;-mfpmath=sse>")
endif()
