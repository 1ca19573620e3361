// stb_truetype's code for the web build, where no shared libstb exists to link against.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
