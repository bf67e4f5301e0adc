// The corpus is C; once its main has another name it is C++ as well. Each program is included
// into a namespace of its own, after the host's headers that it includes, so that their include
// guards keep them out of the namespace.

#include "emulation/host_corpus.h"

#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <setjmp.h>
#include <math.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "elf2bas/position.h"

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif

#if ELF2BAS_CORPUS_MATH_SAMPLER
// The math programs call the runtime's own functions, built for the host (runtime_host, linked
// where the sampler is): they give the blocks' results bit for bit, where the host's C library
// may differ in the last place and still be within the bound. sqrt is correctly rounded
// everywhere, the host's as well.
extern "C" {
float elf2bas_host_sinf(float x);
float elf2bas_host_cosf(float x);
double elf2bas_host_sin(double x);
double elf2bas_host_cos(double x);
}
#endif

#if ELF2BAS_CORPUS_MATH_SAMPLER
// Built as C with the kit's <math.h> (tests/CMakeLists.txt): the runtime's own functions.
extern "C" {
long long corpus_math_exp_log_main(long long* values, long long* count, char* text);
long long corpus_math_hyperbolic_main(long long* values, long long* count, char* text);
long long corpus_math_exact_main(long long* values, long long* count, char* text);
long long corpus_math_float_main(long long* values, long long* count, char* text);
}
#endif

#define main main_

namespace corpus_callbacks {
#include "emulation/corpus/callbacks.c"
}
namespace corpus_compress {
#include "emulation/corpus/compress.c"
}
namespace corpus_fixed_double {
#include "emulation/corpus/fixed_double.c"
}
namespace corpus_float_math {
#include "emulation/corpus/float_math.c"
}
namespace corpus_format64 {
#include "emulation/corpus/format64.c"
}
namespace corpus_hash_cipher {
#include "emulation/corpus/hash_cipher.c"
}
namespace corpus_shared_table {
#include "emulation/corpus/shared_table.c"
#include "emulation/corpus/shared_table_data.c"
}
namespace corpus_text_library {
#include "emulation/corpus/text_library.c"
}
namespace corpus_snippets {
#include "emulation/corpus/snippets.c"
}
namespace corpus_strings_ctype {
#include "emulation/corpus/strings_ctype.c"
}
namespace corpus_structs {
#include "emulation/corpus/structs.c"
}
namespace corpus_switch64 {
#include "emulation/corpus/switch64.c"
}
namespace corpus_tokenizer {
#include "emulation/corpus/tokenizer.c"
}
namespace corpus_unused_absent {
#include "emulation/corpus/unused_absent.c"
// The block's link drops report; the host's keeps it, and needs what it calls.
int printf(const char*, ...) { return 0; }
}
namespace corpus_varargs {
#include "emulation/corpus/varargs.c"
}
namespace corpus_format_parse {
#include "emulation/corpus/format_parse.c"
}
#if ELF2BAS_CORPUS_MATH_SAMPLER
#define sinf elf2bas_host_sinf
#define cosf elf2bas_host_cosf
#define sin elf2bas_host_sin
#define cos elf2bas_host_cos
namespace corpus_rotation3d {
#include "emulation/corpus/rotation3d.c"
}
namespace corpus_fft {
#include "emulation/corpus/fft.c"
}
#undef sinf
#undef cosf
#undef sin
#undef cos
#endif

#undef main

const std::vector<CorpusProgram>& corpusPrograms() {
    static const std::vector<CorpusProgram> programs = {
        {"callbacks", corpus_callbacks::main_},         {"compress", corpus_compress::main_},
        {"fixed_double", corpus_fixed_double::main_},   {"float_math", corpus_float_math::main_},
        {"format64", corpus_format64::main_},           {"hash_cipher", corpus_hash_cipher::main_},
        {"shared_table", corpus_shared_table::main_},   {"snippets", corpus_snippets::main_},
        {"strings_ctype", corpus_strings_ctype::main_}, {"structs", corpus_structs::main_},
        {"switch64", corpus_switch64::main_},           {"tokenizer", corpus_tokenizer::main_},
        {"unused_absent", corpus_unused_absent::main_}, {"varargs", corpus_varargs::main_},
        {"format_parse", corpus_format_parse::main_},
        {"text_library", corpus_text_library::main_},
#if ELF2BAS_CORPUS_MATH_SAMPLER
        {"rotation3d", corpus_rotation3d::main_},       {"fft", corpus_fft::main_},
        {"math_exp_log", corpus_math_exp_log_main},
        {"math_hyperbolic", corpus_math_hyperbolic_main},
        {"math_exact", corpus_math_exact_main},
        {"math_float", corpus_math_float_main},
#endif
    };
    return programs;
}
