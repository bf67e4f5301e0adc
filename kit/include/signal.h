/*
 * <signal.h> for blocks: the types and numbers, but no signals. The interpreter owns the
 * processor's interrupts and exceptions; a block cannot catch them or raise them.
 */
#ifndef ELF2BAS_SIGNAL_H
#define ELF2BAS_SIGNAL_H

#include <elf2bas/refused.h>

ELF2BAS_BEGIN_DECLARATIONS

typedef int sig_atomic_t;

#define SIG_DFL ((void (*)(int))0)
#define SIG_IGN ((void (*)(int))1)
#define SIG_ERR ((void (*)(int))-1)
#define SIGINT 2
#define SIGILL 4
#define SIGABRT 6
#define SIGFPE 8
#define SIGSEGV 11
#define SIGTERM 15

void (*signal(int number, void (*handler)(int)))(int)
    ELF2BAS_REFUSED("signal: a block has no signals; the interpreter handles interrupts, so check for the condition in the code");
int raise(int number)
    ELF2BAS_REFUSED("raise: a block has no signals; " ELF2BAS_RETURN_WAY);

ELF2BAS_END_DECLARATIONS

#endif
