/*
 * strerror of <string.h>, without a table of pointers: a table of addresses would be fixed when
 * the block is linked, and wrong wherever the interpreter stores it. The messages lie instead
 * in one constant string, each after a byte that holds its number (the numbers of <errno.h>,
 * all below 256) and before a zero; strerror walks it to the number. The messages are
 * strerror's usual English ones. An unknown number has a message of its own, without the
 * number, which would need a buffer to be written into.
 */
#include "../names.h"

#include <string.h>

static const char messages[] =
    "\001" "Operation not permitted\0" /* EPERM */
    "\002" "No such file or directory\0" /* ENOENT */
    "\003" "No such process\0" /* ESRCH */
    "\004" "Interrupted system call\0" /* EINTR */
    "\005" "Input/output error\0" /* EIO */
    "\006" "No such device or address\0" /* ENXIO */
    "\007" "Argument list too long\0" /* E2BIG */
    "\010" "Exec format error\0" /* ENOEXEC */
    "\011" "Bad file descriptor\0" /* EBADF */
    "\012" "No child processes\0" /* ECHILD */
    "\013" "Resource temporarily unavailable\0" /* EAGAIN */
    "\014" "Cannot allocate memory\0" /* ENOMEM */
    "\015" "Permission denied\0" /* EACCES */
    "\016" "Bad address\0" /* EFAULT */
    "\017" "Block device required\0" /* ENOTBLK */
    "\020" "Device or resource busy\0" /* EBUSY */
    "\021" "File exists\0" /* EEXIST */
    "\022" "Invalid cross-device link\0" /* EXDEV */
    "\023" "No such device\0" /* ENODEV */
    "\024" "Not a directory\0" /* ENOTDIR */
    "\025" "Is a directory\0" /* EISDIR */
    "\026" "Invalid argument\0" /* EINVAL */
    "\027" "Too many open files in system\0" /* ENFILE */
    "\030" "Too many open files\0" /* EMFILE */
    "\031" "Inappropriate ioctl for device\0" /* ENOTTY */
    "\032" "Text file busy\0" /* ETXTBSY */
    "\033" "File too large\0" /* EFBIG */
    "\034" "No space left on device\0" /* ENOSPC */
    "\035" "Illegal seek\0" /* ESPIPE */
    "\036" "Read-only file system\0" /* EROFS */
    "\037" "Too many links\0" /* EMLINK */
    "\040" "Broken pipe\0" /* EPIPE */
    "\041" "Numerical argument out of domain\0" /* EDOM */
    "\042" "Numerical result out of range\0" /* ERANGE */
    "\043" "Resource deadlock avoided\0" /* EDEADLK */
    "\044" "File name too long\0" /* ENAMETOOLONG */
    "\045" "No locks available\0" /* ENOLCK */
    "\046" "Function not implemented\0" /* ENOSYS */
    "\047" "Directory not empty\0" /* ENOTEMPTY */
    "\050" "Too many levels of symbolic links\0" /* ELOOP */
    "\052" "No message of desired type\0" /* ENOMSG */
    "\053" "Identifier removed\0" /* EIDRM */
    "\074" "Device not a stream\0" /* ENOSTR */
    "\075" "No data available\0" /* ENODATA */
    "\076" "Timer expired\0" /* ETIME */
    "\077" "Out of streams resources\0" /* ENOSR */
    "\103" "Link has been severed\0" /* ENOLINK */
    "\107" "Protocol error\0" /* EPROTO */
    "\112" "Bad message\0" /* EBADMSG */
    "\113" "Value too large for defined data type\0" /* EOVERFLOW */
    "\124" "Invalid or incomplete multibyte or wide character\0" /* EILSEQ */
    "\130" "Socket operation on non-socket\0" /* ENOTSOCK */
    "\132" "Message too long\0" /* EMSGSIZE */
    "\133" "Protocol wrong type for socket\0" /* EPROTOTYPE */
    "\134" "Protocol not available\0" /* ENOPROTOOPT */
    "\135" "Protocol not supported\0" /* EPROTONOSUPPORT */
    "\137" "Operation not supported\0" /* EOPNOTSUPP */
    "\141" "Address family not supported by protocol\0" /* EAFNOSUPPORT */
    "\142" "Address already in use\0" /* EADDRINUSE */
    "\143" "Cannot assign requested address\0" /* EADDRNOTAVAIL */
    "\144" "Network is down\0" /* ENETDOWN */
    "\145" "Network is unreachable\0" /* ENETUNREACH */
    "\146" "Network dropped connection on reset\0" /* ENETRESET */
    "\147" "Software caused connection abort\0" /* ECONNABORTED */
    "\150" "Connection reset by peer\0" /* ECONNRESET */
    "\151" "No buffer space available\0" /* ENOBUFS */
    "\152" "Transport endpoint is already connected\0" /* EISCONN */
    "\153" "Transport endpoint is not connected\0" /* ENOTCONN */
    "\156" "Connection timed out\0" /* ETIMEDOUT */
    "\157" "Connection refused\0" /* ECONNREFUSED */
    "\161" "No route to host\0" /* EHOSTUNREACH */
    "\162" "Operation already in progress\0" /* EALREADY */
    "\163" "Operation now in progress\0" /* EINPROGRESS */
    "\172" "Disk quota exceeded\0" /* EDQUOT */
    "\175" "Operation canceled\0" /* ECANCELED */
    "\202" "Owner died\0" /* EOWNERDEAD */
    "\203" "State not recoverable\0" /* ENOTRECOVERABLE */
    ;

static const char unknown[] = "Unknown error";

char *strerror(int error)
{
    const char *at = messages;
    while (*at) {
        int number = (unsigned char)*at++;
        if (number == error)
            return (char *)at;
        at += strlen(at) + 1;
    }
    return (char *)(error == 0 ? "Success" : unknown);
}
