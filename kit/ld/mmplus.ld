/*
 * Links a C extension for the MIPS interpreter (MM+).
 *
 * The converter copies the words of .text into the BASIC block and, for the single-block layout,
 * the words of .rodata right after them. It takes a section for .text or .rodata only when its
 * flags are exactly "alloc + execute" (AX), and it rewrites every jal into the code as a bal to
 * word number (the jal's word index & 0xFFFFF) of the block. Everything below follows from that.
 *
 * The toolchain file toolchains/mmplus.cmake links with this script; by hand, give it to the
 * compiler driver as -T share/elf2bas/ld/mmplus.ld with the flags listed in that file.
 */
OUTPUT_ARCH(mips)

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
   * 0x9D000000 is a 4 MiB boundary: the low 20 bits of a jal's word target are then the word's
   * index within .text, which is what the bal rewrite counts in; main's offset word and the
   * per-function file offsets use the low 20 bits of the symbol addresses in the same way.
   * Nothing may come before .text (the build-id note is switched off with --build-id=none).
   */
  HIDDEN(__block_start = 0x9D000000);
  .text __block_start :
  {
    /* -ffunction-sections gives every function a section of its own, .text.NAME
       (main lands in .text.startup.main at -O2). */
    *(.text.*)
    /* The constant words follow the code words directly in the block, so .rodata has to start
       at the very end of .text: pad .text up to the largest alignment a constant asks for. */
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
    *(.rodata .rodata.* .rdata .rdata.*)
    /* The small constants that -G 65536 gives $gp-relative references come here as well: the
       kit's compile step names them .rodata.elf2bas_*. Small variables (.sdata, .sbss) are
       refused with the other writable data. */
    /* End on a whole word: the last word is read as four bytes, and whatever lies past the
       section in the file would otherwise fill it up. (Written this way, the linker still
       drops the section when it is empty.) */
    . = ALIGN(. != 0 ? 4 : 1);
  }
  HIDDEN(__block_end = .);

  /*
   * $gp-relative code (the kit's toolchain file) reaches 32 KiB either side of _gp. With _gp
   * 0x7FF0 past the start of the block, that is every byte of a block of up to 65520 bytes:
   * code (function addresses) and constants alike. The kit's entry sets $gp to where _gp lies
   * at run time.
   */
  _gp = __block_start + 0x7FF0;
  /* A call through a pointer (the kit's __elf2bas_call_N) tells the block's own code from the
     interpreter's by it. */
  HIDDEN(__elf2bas_block_size = ABSOLUTE(__block_end - __block_start));
  /* An empty .text is dropped, and with it any address measured from it. */
  ASSERT(__block_end > __block_start, "no code is left for a block: a MERGE link keeps main and what it calls, a JOIN link (elf2bas_basic or elf2bas_test with JOIN) every global function")
  ASSERT(__block_end <= __block_start || __block_end - __block_start <= 0xFFF0,
         "the block is larger than the 65520 bytes that $gp reaches: code and constants must fit in them")

  /* In JOIN nothing sets $gp: a block there must not reach data through it (the kit's compile
     step marks code that does, and the kit's JOIN link defines __elf2bas_join). */
  ASSERT(!(DEFINED(__elf2bas_join) && DEFINED(__elf2bas_gp_used)),
         "JOIN: code reaches constants, string literals or function addresses through $gp, which no JOIN block sets: use MERGE")

  /* Constants that hold addresses (a table of function pointers or of strings): absolute
     code fixes them when the block is linked. The kit's compile step moves every constant
     that holds an address into a section of this name, so that it is refused only when it is
     still in the block after --gc-sections. */
  .data.rel.ro : { *(.data.rel.ro .data.rel.ro.*) }
  ASSERT(SIZEOF(.data.rel.ro) == 0 || DEFINED(__elf2bas_inspect), "a constant holds an address (a table of function pointers or of strings), which is fixed when the block is linked: fill such a table at run time, or keep indexes and choose with a switch")

  /* Writable data cannot live in a BASIC block: refuse it rather than lose it. */
  .data : { *(.data .data.* .sdata .sdata.* .bss .bss.* .sbss .sbss.* .scommon COMMON) }
  ASSERT(SIZEOF(.data) == 0 || DEFINED(__elf2bas_inspect), "writable data (.data/.bss) cannot go into a BASIC block")

  /* Notes, debugging, ABI records and unwind tables are of no use on the interpreter. */
  /DISCARD/ :
  {
    *(.note .note.*) *(.comment) *(.reginfo) *(.MIPS.abiflags) *(.MIPS.options) *(.pdr)
    *(.mdebug.*) *(.gnu.attributes) *(.eh_frame) *(.eh_frame_hdr)
  }
}
