/* SPDX-License-Identifier: MIT */
/* A C program of others that uses the installed library through pkg-config. */
#include <stdio.h>
#include <tlx27n.h>

int main(void) {
    printf("present: %d\n", (int)tlx27nIsPresent());
    return 0;
}
