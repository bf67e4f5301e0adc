/*
 * Writes far past its argument, into memory that is none of the block's:
 *   WildWrite value%
 */

void main(long long *value)
{
    long long *far = value - 0x100000;
    *far = *value;
}
