#pragma once

// The bundled examples' C, compiled for the host: the results the blocks must give. Each example
// lives in a namespace of its own, where its main is called main_.

namespace host_arm_demo {
void putText(char* dest, const char* text);
double weigh(const double* values, long long n);
long long square(long long x);
void main_(long long* count, double* values, char* text);
}  // namespace host_arm_demo

namespace host_arm_toolbox {
void sumIntegers(long long values[], long long* n, long long* total);
void scaleFloats(double values[], long long* n, double* factor);
void sumFloats(double values[], long long* n, double* total);
void averageFloats(double values[], long long* n, double* mean);
void reverseText(char* text);
void countChar(char* text, char* c, long long* count);
}  // namespace host_arm_toolbox

namespace host_mips_demo {
void putText(char* dest, const char* text);
void spread(double* values, long long n);
long long powerOfTen(long long n);
long long main_(long long* count, double* values, char* text);
}  // namespace host_mips_demo

namespace host_mips_toolbox {
long long sumIntegers(long long values[], long long* n);
long long sumRange(long long values[], long long* first, long long* last);
void fillFloats(double values[], long long* n, double* value);
void reverseText(char* text);
long long countChar(char* text, char* c);
}  // namespace host_mips_toolbox

namespace host_starter {
void main_(long long* total, long long* n);
}  // namespace host_starter
