// Every operation of the core rounds to double: the results and the exact conversion's fast
// path depend on it. On x86 that takes SSE2 arithmetic (-msse2 -mfpmath=sse, the default of
// 64-bit compilers); the x87 unit keeps 80-bit intermediates whose wider exponent range
// changes which coordinates overflow, and so the result.
#pragma once

#include <cfloat>

#if (defined(__i386__) || defined(__x86_64__)) && (FLT_EVAL_METHOD != 0 || !defined(__SSE2_MATH__))
#error "x86 needs SSE2 arithmetic here (-msse2 -mfpmath=sse): x87 would change the results"
#endif
