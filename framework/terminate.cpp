// The program throws nothing itself, so std::terminate could only follow an exhausted heap
// inside the C++ runtime. It then ends the program at once, without the runtime's verbose
// report, whose symbol demangler would otherwise be a sixth of the executable's code.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
