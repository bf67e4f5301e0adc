// The examples' C is also C++ once its main has another name; each is included into its
// namespace, so that functions of the same name in two examples stay apart.

#include "emulation/host_examples.h"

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

#undef main
