# A call through a pointer held in register $@N@, for MM+ blocks built with the kit: the kit's
# compile step turns each "jalr $@N@" of the C into "jal __elf2bas_call_@N@" and adds this
# function (one copy per register in the whole block: a COMDAT group).
#
# A target inside the block (a callback of the block's own) is entered at once, with the
# block's $gp. A target outside it is the interpreter's code, which needs the interpreter's
# $gp: the kit's entry keeps it in its frame, at 44($s7). The call's own return address goes into
# the frame's last word meanwhile, and the block's $gp is found again from where the block
# runs when the interpreter's code returns. Arguments on the stack stay where the caller put
# them: nothing here moves $sp. $at and $@S@ are free at a call.
	.section .text.__elf2bas_call_@N@,"axG",@progbits,__elf2bas_call_@N@,comdat
	.align	2
	.globl	__elf2bas_call_@N@
	.hidden	__elf2bas_call_@N@
	.type	__elf2bas_call_@N@, @function
	.ent	__elf2bas_call_@N@
__elf2bas_call_@N@:
	.set	push
	.set	noreorder
	.set	nomacro
	.set	noat
	subu	$1, $@N@, $28
	addiu	$1, $1, 0x7FF0
	lui	$@S@, %hi(__elf2bas_block_size)
	addiu	$@S@, $@S@, %lo(__elf2bas_block_size)
	sltu	$1, $1, $@S@
	beq	$1, $0, 1f
	nop
	jr	$@N@
	nop
1:	sw	$31, 48($23)
	jalr	$@N@
	lw	$28, 44($23)
	bal	2f
	nop
	.word	_gp - .
2:	lw	$28, 0($31)
	addu	$28, $28, $31
	lw	$31, 48($23)
	jr	$31
	nop
	.set	pop
	.end	__elf2bas_call_@N@
	.size	__elf2bas_call_@N@, . - __elf2bas_call_@N@
