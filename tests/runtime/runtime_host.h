/*
 * Declares functions with C linkage, so that C++ tests can call the runtime's memory, string,
 * integer and floating-point routines by their unmangled names. Most of the arithmetic ones carry
 * libgcc's helper names after the prefix: there si and di mean 32-bit and 64-bit integers, sf and
 * df mean float and double. Calling them directly puts the routine itself under test, where an
 * ordinary operator would use the host's own arithmetic.
 */
#pragma once
#include <cstddef>
#include <cstdint>

// The block runtime (kit/runtime) built for the host, its public names prefixed with
// elf2bas_host_ so that the tests can hold it against the host's own C library and arithmetic.

extern "C" {
void* elf2bas_host_memcpy(void* destination, const void* source, std::size_t count);
// Unlike memcpy, this has to allow the two ranges to overlap.
void* elf2bas_host_memmove(void* destination, const void* source, std::size_t count);
void* elf2bas_host_memset(void* destination, int byte, std::size_t count);
// Only the sign of the result has a meaning, here and in strcmp and strncmp, so compare signs with
// the host's and not the numbers.
int elf2bas_host_memcmp(const void* left, const void* right, std::size_t count);
void* elf2bas_host_memchr(const void* memory, int byte, std::size_t count);
std::size_t elf2bas_host_strlen(const char* text);
int elf2bas_host_strcmp(const char* left, const char* right);
int elf2bas_host_strncmp(const char* left, const char* right, std::size_t count);
// The terminator counts as part of the text, so searching for 0 finds the end instead of giving
// null.
char* elf2bas_host_strchr(const char* text, int character);
char* elf2bas_host_strrchr(const char* text, int character);
char* elf2bas_host_strcpy(char* destination, const char* source);
// Writes exactly count characters: a shorter source is padded with zeros, and one of count or more
// leaves no terminator.
char* elf2bas_host_strncpy(char* destination, const char* source, std::size_t count);
char* elf2bas_host_strcat(char* destination, const char* source);
char* elf2bas_host_strstr(const char* text, const char* part);

// The most negative value has no positive counterpart in its type, so it is outside what these
// three define.
int elf2bas_host_abs(int value);
long elf2bas_host_labs(long value);
long long elf2bas_host_llabs(long long value);

// The kit's <ctype.h> classes, by their index in ctype_probe.c's list.
int elf2bas_host_ctype(int classIndex, int character);

// Division truncates toward zero and the remainder takes the dividend's sign: -7 by 2 gives -3 and
// -1. A zero divisor has no defined result.
std::int64_t elf2bas_host___divdi3(std::int64_t dividend, std::int64_t divisor);
std::int64_t elf2bas_host___moddi3(std::int64_t dividend, std::int64_t divisor);
std::uint64_t elf2bas_host___udivdi3(std::uint64_t dividend, std::uint64_t divisor);
std::uint64_t elf2bas_host___umoddi3(std::uint64_t dividend, std::uint64_t divisor);
// Shift counts must lie between 0 and 63.
std::int64_t elf2bas_host___ashldi3(std::int64_t value, int count);
std::int64_t elf2bas_host___ashrdi3(std::int64_t value, int count);
// The value is signed in the declaration, but the shift brings in zeros: -1 shifted by 1 is
// 0x7FFFFFFFFFFFFFFF.
std::int64_t elf2bas_host___lshrdi3(std::int64_t value, int count);

int elf2bas_host___popcountsi2(std::uint32_t value);
int elf2bas_host___popcountdi2(std::uint64_t value);
int elf2bas_host___paritysi2(std::uint32_t value);
int elf2bas_host___paritydi2(std::uint64_t value);
// Counting leading or trailing zeros is undefined for 0, so keep 0 out of the inputs of these
// four.
int elf2bas_host___clzsi2(std::uint32_t value);
int elf2bas_host___clzdi2(std::uint64_t value);
int elf2bas_host___ctzsi2(std::uint32_t value);
int elf2bas_host___ctzdi2(std::uint64_t value);
// Counts bit positions from 1 and gives 0 for 0: the value 8 gives 4.
int elf2bas_host___ffssi2(std::uint32_t value);
int elf2bas_host___ffsdi2(std::uint64_t value);
std::uint32_t elf2bas_host___bswapsi2(std::uint32_t value);
std::uint64_t elf2bas_host___bswapdi2(std::uint64_t value);

float elf2bas_host___addsf3(float a, float b);
float elf2bas_host___subsf3(float a, float b);
float elf2bas_host___mulsf3(float a, float b);
float elf2bas_host___divsf3(float a, float b);
float elf2bas_host___negsf2(float a);
double elf2bas_host___adddf3(double a, double b);
double elf2bas_host___subdf3(double a, double b);
double elf2bas_host___muldf3(double a, double b);
double elf2bas_host___divdf3(double a, double b);
double elf2bas_host___negdf2(double a);
// Each result is meant to be compared with zero using the operator in the name: a < b holds when
// ltsf2 is negative. With a NaN the ordered comparisons must come out false, so lt and le give a
// positive number and gt and ge a negative one.
int elf2bas_host___eqsf2(float a, float b);
int elf2bas_host___nesf2(float a, float b);
int elf2bas_host___ltsf2(float a, float b);
int elf2bas_host___lesf2(float a, float b);
int elf2bas_host___gtsf2(float a, float b);
int elf2bas_host___gesf2(float a, float b);
int elf2bas_host___unordsf2(float a, float b);
int elf2bas_host___eqdf2(double a, double b);
int elf2bas_host___nedf2(double a, double b);
int elf2bas_host___ltdf2(double a, double b);
int elf2bas_host___ledf2(double a, double b);
int elf2bas_host___gtdf2(double a, double b);
int elf2bas_host___gedf2(double a, double b);
int elf2bas_host___unorddf2(double a, double b);
// Conversions to integers drop the fraction, so -1.9 becomes -1; values outside the target type
// have no result defined by C.
std::int32_t elf2bas_host___fixsfsi(float a);
std::int32_t elf2bas_host___fixdfsi(double a);
std::int64_t elf2bas_host___fixsfdi(float a);
std::int64_t elf2bas_host___fixdfdi(double a);
std::uint32_t elf2bas_host___fixunssfsi(float a);
std::uint32_t elf2bas_host___fixunsdfsi(double a);
std::uint64_t elf2bas_host___fixunssfdi(float a);
std::uint64_t elf2bas_host___fixunsdfdi(double a);
// A float holds 24 significant bits, so larger integers may round: 16777217 becomes 16777216.
float elf2bas_host___floatsisf(std::int32_t a);
double elf2bas_host___floatsidf(std::int32_t a);
float elf2bas_host___floatdisf(std::int64_t a);
double elf2bas_host___floatdidf(std::int64_t a);
float elf2bas_host___floatunsisf(std::uint32_t a);
double elf2bas_host___floatunsidf(std::uint32_t a);
float elf2bas_host___floatundisf(std::uint64_t a);
double elf2bas_host___floatundidf(std::uint64_t a);
double elf2bas_host___extendsfdf2(float a);
// Narrowing rounds, whereas the widening above is exact.
float elf2bas_host___truncdfsf2(double a);
float elf2bas_host___powisf2(float x, int power);
double elf2bas_host___powidf2(double x, int power);

// <math.h>
double elf2bas_host_sqrt(double x);
float elf2bas_host_sqrtf(float x);

// The ARM run-time ABI's conversions take and give floats and doubles as their bit patterns.
std::int64_t elf2bas_host___aeabi_f2lz(std::uint32_t a);
std::uint64_t elf2bas_host___aeabi_f2ulz(std::uint32_t a);
std::int64_t elf2bas_host___aeabi_d2lz(std::uint64_t a);
std::uint64_t elf2bas_host___aeabi_d2ulz(std::uint64_t a);
// The returned integer is the float's pattern, so 1 gives 0x3F800000.
std::uint32_t elf2bas_host___aeabi_l2f(std::int64_t a);
std::uint32_t elf2bas_host___aeabi_ul2f(std::uint64_t a);
std::uint64_t elf2bas_host___aeabi_l2d(std::int64_t a);
std::uint64_t elf2bas_host___aeabi_ul2d(std::uint64_t a);
}
