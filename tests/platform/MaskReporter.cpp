// A stand-in for the desktop's opener that says which signals it was started with blocked and
// ignored: it copies those lines of its /proc status into the file MORVANE_MASK_REPORT names. A
// program of its own, not a script: a shell clears its signal mask itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main() {
    const char* report = std::getenv("MORVANE_MASK_REPORT");
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!report || !status)
        return 1;
    const std::string part = std::string(report) + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (!out)
        return 1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "SigBlk:", 7) == 0 || std::strncmp(line, "SigIgn:", 7) == 0)
            std::fputs(line, out);
    std::fclose(out);
    std::fclose(status);
    return std::rename(part.c_str(), report) == 0 ? 0 : 1;
}
