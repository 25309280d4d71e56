// SPDX-License-Identifier: MIT
// Writes the shell completions of tlx27nctl: tlx27nctl-completions bash|zsh|fish FILE.
#include "Model.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    using namespace tlx27nctl::completion;
    // A wrong argument count leaves the shell empty and so ends in the same usage message as an
    // unknown shell. Past that check argc is 3, so argv[2] exists.
    const std::string shell = argc == 3 ? argv[1] : "";
    const std::string script = shell == "bash"   ? BashScript()
                               : shell == "zsh"  ? ZshScript()
                               : shell == "fish" ? FishScript()
                                                 : "";
    if (script.empty()) {
        std::cerr << "usage: tlx27nctl-completions bash|zsh|fish FILE" << std::endl;
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << script;
    // Closing flushes the buffer, so a write error such as a full disk may show only now. The
    // stream is tested after it for that reason.
    out.close();
    if (!out) {
        std::cerr << "tlx27nctl-completions: cannot write " << argv[2] << std::endl;
        return 1;
    }
    return 0;
}
