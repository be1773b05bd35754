/*
 * Installs a seccomp filter on the calling process that makes the kernel answer unlink and
 * unlinkat with EROFS and lets other system calls through.
 */
#include "SuppressionsRefusees.h"

#include <cerrno>
#include <cstddef>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

bool Refuser_Suppressions() {
    // Jumps count from the rule that follows: a match at the second rule skips two, one at the
    // third skips one, and both land on the last, which returns the error.
    sock_filter regles[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_unlink
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unlink, 2, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unlinkat, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unlinkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EROFS & SECCOMP_RET_DATA)),
    };
    sock_fprog programme{static_cast<unsigned short>(sizeof regles / sizeof regles[0]), regles};
    // Needed to install a filter without administrator rights; it only forbids gaining rights.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
}
