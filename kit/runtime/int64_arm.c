/*
 * The 64-bit helpers of the ARM run-time ABI that gcc calls for long long on the CMM2:
 * division with remainder, and (for other code generators, cheap to have) shifts and the
 * multiplication.
 *
 * __aeabi_uldivmod and __aeabi_ldivmod return the quotient in r0:r1 and the remainder in
 * r2:r3, which no C function can: each is a few instructions that call the C division with a
 * place on the stack for the remainder and load it into r2:r3. By zero: quotient 0, remainder
 * the dividend (int64.h).
 */
#include "names.h"

#include "int64.h"

void __aeabi_uldivmod(void);
void __aeabi_ldivmod(void);
int64_t __aeabi_llsl(int64_t value, int count);
int64_t __aeabi_llsr(int64_t value, int count);
int64_t __aeabi_lasr(int64_t value, int count);
int64_t __aeabi_lmul(int64_t a, int64_t b);

/* Dividend in r0:r1 and divisor in r2:r3 stay where the C function takes them; its third
   argument, the remainder's address, goes on the stack. 8 + 16 bytes keep the stack 8-aligned. */
#define ELF2BAS_DIVMOD_WRAPPER(c_function)                                                        \
    __asm__("push {r4, lr}\n\t"                                                                   \
            "sub sp, sp, #16\n\t"                                                                 \
            "add r4, sp, #8\n\t"                                                                  \
            "str r4, [sp]\n\t"                                                                    \
            "bl " #c_function "\n\t"                                                              \
            "ldrd r2, r3, [sp, #8]\n\t"                                                           \
            "add sp, sp, #16\n\t"                                                                 \
            "pop {r4, pc}")

__attribute__((naked)) void __aeabi_uldivmod(void)
{
    ELF2BAS_DIVMOD_WRAPPER(__elf2bas_udivmod);
}

__attribute__((naked)) void __aeabi_ldivmod(void)
{
    ELF2BAS_DIVMOD_WRAPPER(__elf2bas_divmod);
}

int64_t __aeabi_llsl(int64_t value, int count)
{
    return (int64_t)elf2bas_shift_left((uint64_t)value, (unsigned)count);
}

int64_t __aeabi_llsr(int64_t value, int count)
{
    return (int64_t)elf2bas_shift_right((uint64_t)value, (unsigned)count);
}

int64_t __aeabi_lasr(int64_t value, int count)
{
    return elf2bas_shift_right_signed(value, (unsigned)count);
}

/* Cortex-M7 multiplies 64-bit numbers in three instructions, which gcc emits for a * b here. */
int64_t __aeabi_lmul(int64_t a, int64_t b)
{
    return (int64_t)((uint64_t)a * (uint64_t)b);
}
