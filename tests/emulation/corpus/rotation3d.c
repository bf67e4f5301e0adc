/*
 * A 3D rotation as a renderer does it, in single precision: a rotation matrix from three
 * angles (sinf, cosf), points rotated and normalised to unit length (sqrtf), then projected
 * onto a screen of 320 by 240. Angles come in degrees and in radians of any size.
 */
#include <math.h>
#include <stdint.h>
#include <string.h>

typedef struct {
    float x, y, z;
} Vector;

typedef struct {
    float m[3][3];
} Matrix;

static Matrix rotation(float yaw, float pitch, float roll)
{
    float cy = cosf(yaw), sy = sinf(yaw), cp = cosf(pitch), sp = sinf(pitch), cr = cosf(roll), sr = sinf(roll);
    Matrix r = {{
        {cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr},
        {sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr},
        {-sp, cp * sr, cp * cr},
    }};
    return r;
}

static Vector rotate(const Matrix *r, Vector v)
{
    Vector out = {
        r->m[0][0] * v.x + r->m[0][1] * v.y + r->m[0][2] * v.z,
        r->m[1][0] * v.x + r->m[1][1] * v.y + r->m[1][2] * v.z,
        r->m[2][0] * v.x + r->m[2][1] * v.y + r->m[2][2] * v.z,
    };
    return out;
}

static Vector normalised(Vector v)
{
    float length = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    return v;
}

static uint32_t bitsOf(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
}

long long main(long long *values, long long *count, char *text)
{
    (void)text;
    const float degree = 3.14159265f / 180.0f;
    float yaw = (float)(*count % 3600) * 0.1f * degree;
    float pitch = (float)(values[60] % 100000) / 1000.0f;
    float roll = (float)values[61]; /* any size: the reduction of a huge angle */
    Matrix r = rotation(yaw, pitch, roll);
    /* Unsigned: the checksum wraps as it grows. */
    unsigned long long checksum = 0;
    for (int i = 0; i < 16; i++) {
        Vector v = {(float)(values[3 * i] % 2001 - 1000) / 10.0f, (float)(values[3 * i + 1] % 2001 - 1000) / 10.0f,
                    (float)(values[3 * i + 2] % 2001 - 1000) / 10.0f};
        Vector turned = rotate(&r, v);
        Vector unit = normalised(turned);
        int screenX = (int)(160.0f + 100.0f * unit.x / (unit.z + 2.0f));
        int screenY = (int)(120.0f - 100.0f * unit.y / (unit.z + 2.0f));
        values[3 * i] = (long long)((uint64_t)bitsOf(turned.x) << 32 | bitsOf(turned.y));
        values[3 * i + 1] = (long long)((uint64_t)bitsOf(turned.z) << 32 | bitsOf(unit.x));
        values[3 * i + 2] = (long long)((uint64_t)bitsOf(unit.y) << 32 | bitsOf(unit.z));
        checksum = checksum * 31 + (unsigned long long)(screenX * 1000 + screenY);
    }
    values[62] = (long long)((uint64_t)bitsOf(r.m[0][0]) << 32 | bitsOf(r.m[2][2]));
    return (long long)checksum;
}
