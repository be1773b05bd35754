#pragma once
// A full disk for the life of the object: writes to files beyond the given size fail (the
// process's file-size limit, which holds for root too; the signal it raises is ignored).

#include <csignal>
#include <sys/resource.h>

class DisquePlein {
public:
    explicit DisquePlein(rlim_t octets) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &avant_);
        rlimit l = avant_;
        l.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~DisquePlein() { setrlimit(RLIMIT_FSIZE, &avant_); }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

private:
    rlimit avant_{};
};
