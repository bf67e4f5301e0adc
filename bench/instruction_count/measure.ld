/* A measuring block: the function given as entry point (-e) and what it reaches, code and
   constants first, then writable data, which a library's error reporting may need. Never a
   block a user gets: the kit's own scripts allow no writable data. */
SECTIONS
{
  .text 0x80000000 : { *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.* .sdata .sdata.*) }
  .bss : { *(.bss .bss.* .sbss .sbss.* COMMON) }
}
