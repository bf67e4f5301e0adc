/*
 * A radix-2 FFT of 32 complex doubles, in place, its twiddle factors from cos and sin for each
 * stage as they are needed (no table), and a phase shift by an angle of any size on the way in.
 */
#include <math.h>
#include <stdint.h>
#include <string.h>

#define POINTS 32

typedef struct {
    double re, im;
} Complex;

static Complex times(Complex a, Complex b)
{
    Complex product = {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    return product;
}

static Complex turn(double angle)
{
    Complex w = {cos(angle), sin(angle)};
    return w;
}

static void reorder(Complex *data)
{
    for (int i = 1, j = 0; i < POINTS; i++) {
        int bit = POINTS >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j) {
            Complex t = data[i];
            data[i] = data[j];
            data[j] = t;
        }
    }
}

static void transform(Complex *data)
{
    reorder(data);
    for (int length = 2; length <= POINTS; length <<= 1) {
        for (int k = 0; k < length / 2; k++) {
            Complex w = turn(-2.0 * M_PI * k / length);
            for (int start = 0; start < POINTS; start += length) {
                Complex *a = &data[start + k], *b = &data[start + k + length / 2];
                Complex t = times(w, *b);
                b->re = a->re - t.re;
                b->im = a->im - t.im;
                a->re += t.re;
                a->im += t.im;
            }
        }
    }
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    Complex data[POINTS];
    double phase = (double)*count; /* any size */
    for (int i = 0; i < POINTS; i++) {
        Complex x = {(double)(values[i] % 100000) / 100.0, (double)(values[i + POINTS] % 1000) / 10.0};
        data[i] = times(x, turn(phase * (i + 1)));
    }
    transform(data);
    double energy = 0.0;
    for (int i = 0; i < POINTS; i++) {
        memcpy(&values[i], &data[i].re, sizeof(double));
        memcpy(&values[i + POINTS], &data[i].im, sizeof(double));
        energy += data[i].re * data[i].re + data[i].im * data[i].im;
    }
    return (long long)(energy / POINTS);
}
