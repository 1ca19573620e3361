// The page leaves the C++ demangler of libc++abi out: it is code the game needs only to name a
// failed timed sequence's component in the log, which the page then names as the compiler does
// (the demangler's "not a mangled name" answer). Defining it here keeps the library's out of
// the link.
#include <cstddef>

extern "C" char* __cxa_demangle(const char*, char*, size_t*, int* status) {
    constexpr int kInvalidMangledName = -2;
    if (status) *status = kInvalidMangledName;
    return nullptr;
}
