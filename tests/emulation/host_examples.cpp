// The examples' C is also C++ once its main has another name; each is included into its
// namespace, so that functions of the same name in two examples stay apart.

#include "emulation/host_examples.h"

// noipa keeps the cross compilers from cloning a function; clang does not know it, and the
// host build has no use for it.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif

#define main main_

namespace host_arm_demo {
#include "examples/arm/demo.c"
}

namespace host_arm_toolbox {
#include "examples/arm/toolbox.c"
}

namespace host_mips_demo {
#include "examples/mips/demo.c"
}

namespace host_mips_toolbox {
#include "examples/mips/toolbox.c"
}

namespace host_starter {
#include "kit/starter/starter.c"
}

#undef main
