// What ends the program when an exception escapes everything that catches.
// The C++ runtime's own handler would first name the exception's type on the
// standard error, which a Windows program has none of; to do so it brings a
// name demangler and a printf into the exe, a fifth of its size. This one
// ends the program the same way without them: the runtime takes this
// definition in place of its own.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

} // namespace __gnu_cxx
