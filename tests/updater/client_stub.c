/* Stands in for the client (and, with another version note, for a new
   updater): writes its arguments, one a line, to client-argv.txt beside itself. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 32);
    if (n <= 0)
        return 1;
    path[n] = '\0';
    char* slash = strrchr(path, '/');
    if (!slash)
        return 1;
    strcpy(slash + 1, "client-argv.txt.part");
    FILE* out = fopen(path, "w");
    if (!out)
        return 1;
    for (int i = 1; i < argc; ++i)
        fprintf(out, "%s\n", argv[i]);
    fclose(out);
    /* Appears whole, so a test never reads half of it. */
    char done[4096];
    strcpy(done, path);
    done[strlen(done) - 5] = '\0';
    return rename(path, done) == 0 ? 0 : 1;
}
