/*
 * Links a C extension for the ARM interpreter (CMM2, Cortex-M7 Thumb code).
 *
 * The converter copies the words of .text into the BASIC block and, for the single-block layout,
 * the words of .rodata right after them. It takes a section for .text or .rodata only when its
 * flags are exactly "alloc + execute" (AX). Everything below follows from that.
 *
 * The toolchain file toolchains/cmm2.cmake links with this script; by hand, give it to the
 * compiler driver as -T share/elf2bas/ld/cmm2.ld with the flags listed in that file.
 */
OUTPUT_ARCH(arm)

/* The root of --gc-sections: main and what it reaches stay (a JOIN build, which has no main,
   keeps every section). */
EXTERN(main)

/* The entry point of the ELF file, where a debugger ends its backtraces: main, which the
   interpreter calls; without main (JOIN) an address at which no function begins. */
ENTRY(__elf2bas_entry)
HIDDEN(__elf2bas_entry = DEFINED(main) ? main : 0xFFFFFFF0);

SECTIONS
{
  /*
   * Address 0 is a 1 MiB boundary: main's offset word and the per-function file offsets are
   * taken from the low 20 bits of the (odd, Thumb) symbol addresses, which are then the offsets
   * within .text. Nothing may come before .text (no build-id note: --build-id=none).
   */
  .text 0 :
  {
    /* -ffunction-sections gives every function a section of its own, .text.NAME
       (main lands in .text.startup.main at -O2). */
    *(.text.*)
    /* Interworking glue and veneers, should the linker ever need them, stay inside .text. */
    *(.glue_7t) *(.glue_7) *(.vfp11_veneer) *(.v4_bx)
    /* The constant words follow the code words directly in the block, and the code reaches
       its constants relative to the pc (-fPIE): pad .text up to the largest alignment that a
       constant asks for, so that .rodata starts right where .text ends. */
    . = ALIGN(16);
  }

  /*
   * Constant data (tables, string literals) goes into one section named exactly .rodata.
   * A compiler's constant sections are alloc-only (A, or AMS for strings), and a section with
   * those flags is not taken: its words would silently be missing from the block. An output
   * section gets the union of its input sections' flags, so the plain .text input sections come
   * in here as well: with -ffunction-sections they hold no code, and they lend .rodata their
   * execute flag, which gives it the AX that is recognised. --gc-sections drops them, as
   * nothing refers to them: the kit's elf2bas/block.h, which its toolchain files give every C
   * file, adds an empty executable section that is kept for the same purpose.
   * When there are no constants (and no block.h) the section stays empty and the linker
   * drops it.
   */
  .rodata :
  {
    /* First, before any constant can pad it: code compiled without -ffunction-sections. */
    HIDDEN(__plain_text_start = .);
    *(.text)
    ASSERT(. == __plain_text_start, "code in plain .text: compile with -ffunction-sections");
    KEEP(*(.elf2bas.executable))
    *(.rodata .rodata.*)
    /* End on a whole word: the last word is read as four bytes, and whatever lies past the
       section in the file would otherwise fill it up. (Written this way, the linker still
       drops the section when it is empty.) */
    . = ALIGN(. != 0 ? 4 : 1);
  }

  /* Constants that hold addresses (a table of function pointers or of strings): -fPIE leaves
     them to a loader, which a block does not have. */
  .data.rel.ro : { *(.data.rel.ro .data.rel.ro.*) }
  ASSERT(SIZEOF(.data.rel.ro) == 0 || DEFINED(__elf2bas_inspect), "a constant holds an address (a table of function pointers or of strings), which is fixed when the block is linked: fill such a table at run time, or keep indexes and choose with a switch")

  /* main's offset word counts in words. Built for size (-Os), gcc puts Thumb functions on
     halfwords, whatever -falign-functions says. */
  ASSERT(DEFINED(main) ? (main & 2) == 0 : 1,
         "main does not start on a word, which its offset word needs: code built with -Os lies on halfwords; build with -O2, -O1 or -O0 (and -falign-functions=4)")

  /* Writable data cannot live in a BASIC block: refuse it rather than lose it. */
  .data : { *(.data .data.* .bss .bss.* COMMON) }
  ASSERT(SIZEOF(.text) > 0, "no code is left for a block: a MERGE link keeps main and what it calls, a JOIN link (elf2bas_basic or elf2bas_test with JOIN) every global function")
  ASSERT(SIZEOF(.data) == 0 || DEFINED(__elf2bas_inspect), "writable data (.data/.bss) cannot go into a BASIC block")

  /* A global variable reached through the GOT would need a loader to fill it in. */
  .got : { *(.got .got.* .got.plt) }
  ASSERT(SIZEOF(.got) == 0, "data reached through the GOT: make such data static or const")

  /* Notes, unwind tables and the compiler's signature are of no use on the interpreter. */
  /DISCARD/ :
  {
    *(.note .note.*) *(.comment) *(.ARM.exidx*) *(.ARM.extab*) *(.eh_frame)
  }
}
