# The entry of an MM+ block built with the kit: the block's main, which the interpreter calls.
#
# The kit compiles the C with -G 65536, so the code reaches its constants (and, through the
# kit's compile step, its string literals and function addresses) relative to $gp. $gp has to
# hold the run-time address of _gp, which the linker script puts 0x7FF0 bytes past the start of
# the block; the interpreter's own $gp is something else. This entry sets $gp from where the
# block runs, calls the C's main (renamed __elf2bas_main by the toolchain file) with the
# arguments it was given, and gives the interpreter its $gp back.
#
# The interpreter may pass ten arguments: four in registers, six on its stack above the home
# area of the four. This frame moves the stack, so those six words are copied to where the C's
# main looks for them. v0/v1, the result of a CFUNCTION, pass through untouched.
#
# $s7, which no code of the block uses (-ffixed-23), points at this frame for as long as the
# block runs: a call through a pointer into the interpreter (the compile step's
# __elf2bas_call_N) finds the interpreter's $gp there, and keeps its own return address in the
# frame's last word.
#
# The kit's compile step appends this file to the assembly of the C file that defines main.
	.section .text.elf2bas_entry,"ax",@progbits
	.align	2
	.globl	main
	.type	main, @function
	.ent	main
main:
	.set	push
	.set	noreorder
	.set	nomacro
	addiu	$sp, $sp, -56
	sw	$ra, 40($sp)
	sw	$gp, 44($sp)
	sw	$s7, 52($sp)
	lw	$t0, 72($sp)
	lw	$t1, 76($sp)
	lw	$t2, 80($sp)
	lw	$t3, 84($sp)
	lw	$t4, 88($sp)
	lw	$t5, 92($sp)
	sw	$t0, 16($sp)
	sw	$t1, 20($sp)
	sw	$t2, 24($sp)
	sw	$t3, 28($sp)
	sw	$t4, 32($sp)
	sw	$t5, 36($sp)
	# bal leaves the run-time address of the word after its delay slot in $ra; the word holds
	# the distance from itself to _gp, the same wherever the block lies.
	bal	1f
	move	$s7, $sp
	.word	_gp - .
1:	lw	$gp, 0($ra)
	addu	$gp, $gp, $ra
	jal	__elf2bas_main
	nop
	lw	$ra, 40($sp)
	lw	$gp, 44($sp)
	lw	$s7, 52($sp)
	jr	$ra
	addiu	$sp, $sp, 56
	.set	pop
	.end	main
	.size	main, . - main
