/*
 * Gives the runtime's formatting and parsing C linkage under names of their own, so one C++ test
 * can call them beside the host's library and compare results.
 */
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The runtime's formatting and number parsing built for the host (runtime_host.h): its names
// prefixed with elf2bas_host_.

extern "C" {
// Returns the full length without the terminator, even when the text is cut or size is 0 with a
// null buffer: "%d and %s" with 12345 and "more" gives 14.
int elf2bas_host_snprintf(char* buffer, std::size_t size, const char* format, ...);
int elf2bas_host_vsnprintf(char* buffer, std::size_t size, const char* format, std::va_list arguments);
// Takes no size, so the caller's buffer must hold the whole text and its terminator.
int elf2bas_host_sprintf(char* buffer, const char* format, ...);
int elf2bas_host_sscanf(const char* text, const char* format, ...);

// Here long has the host's width, which sets the range of the result.
long elf2bas_host_strtol(const char* text, char** end, int base);
unsigned long elf2bas_host_strtoul(const char* text, char** end, int base);
long long elf2bas_host_strtoll(const char* text, char** end, int base);
unsigned long long elf2bas_host_strtoull(const char* text, char** end, int base);
double elf2bas_host_strtod(const char* text, char** end);
float elf2bas_host_strtof(const char* text, char** end);
int elf2bas_host_atoi(const char* text);
long elf2bas_host_atol(const char* text);
long long elf2bas_host_atoll(const char* text);
double elf2bas_host_atof(const char* text);
}
