// SPDX-License-Identifier: MIT
// The shell completions written from tlx27nctl's tables, run in bash, zsh and fish: each offers
// what the command line at the cursor takes, as the command, option and setting tables say.
// zsh runs the completion function with the completion system's calls replaced by ones that
// print what they are given.
#include "CliProcess.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Settings.h"
#include "TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace tlx27nctl;
using clitest::RunCli;

namespace {

using Words = std::vector<std::string>;

// A line without a tab is kept whole, because find then gives npos and substr takes everything.
// Blank lines are passed on; Complete drops them.
Words LinesOf(const std::string& text) {
    Words lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line.substr(0, line.find('\t'))); // fish adds the description
    }
    return lines;
}

// What a shell offers for the word `current` after `typed` (the words after the program name).
Words Complete(const std::string& shell, const Words& typed, const std::string& current) {
    // For bash and zsh the script path is $1 and the current word $2. After shift 2 the shell code
    // sees just the typed words, which is why they have to come last in argv.
    Words argv;
    if (shell == "bash") {
        // COMP_CWORD is the index of the last entry: for "set shake" and an empty current word,
        // COMP_WORDS has four entries and the index is 3. When nothing is offered, printf still
        // prints one blank line.
        argv = {TLX27N_BASH,
                "--norc",
                "--noprofile",
                "-c",
                "source \"$1\"; cur=$2; shift 2; COMP_WORDS=(tlx27nctl \"$@\" \"$cur\"); "
                "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tlx27nctl; "
                "printf '%s\\n' \"${COMPREPLY[@]}\"",
                "bash",
                TLX27NCTL_BASH_COMPLETION,
                current};
    } else if (shell == "zsh") {
        // _describe gets the name of an array as its last argument; the replacement prints each
        // entry up to its first colon, without the description. The script's directory goes into
        // fpath so that autoload finds _tlx27nctl. Arrays in zsh count from 1, so CURRENT is the
        // number of words.
        argv = {
            TLX27N_ZSH,
            "-f",
            "-c",
            "_describe() { local -a a; a=(\"${(@P)${@[-1]}}\"); print -rl -- \"${a[@]%%:*}\"; }; "
            "_files() { print -r -- '<files>'; }; _message() { :; }; "
            "fpath=(\"${1:h}\" $fpath); autoload -U _tlx27nctl; cur=$2; shift 2; "
            "words=(tlx27nctl \"$@\" \"$cur\"); CURRENT=${#words}; _tlx27nctl",
            "zsh",
            TLX27NCTL_ZSH_COMPLETION,
            current};
    } else {
        // fish takes the command line as one string. The words are joined without quoting, so a
        // case must not use words with spaces or shell characters. With an empty current word the
        // line ends in a space, which makes fish complete a new word.
        std::string line = "tlx27nctl";
        for (const auto& w : typed) {
            line += " " + w;
        }
        argv = {TLX27N_FISH,
                "--no-config",
                "-c",
                "source $argv[1]; complete -C $argv[2]",
                TLX27NCTL_FISH_COMPLETION,
                line + " " + current};
    }
    if (shell != "fish") {
        argv.insert(argv.end(), typed.begin(), typed.end());
    }
    const clitest::CliResult r = RunCli(argv, {});
    EXPECT_EQ(r.exit, 0) << shell << ": " << r.err;
    EXPECT_EQ(r.err, "") << shell;
    // zsh filters what a function offers by the word typed so far; the others do it themselves.
    Words offered;
    for (const auto& w : LinesOf(r.out)) {
        if (!w.empty() && (w.rfind(current, 0) == 0 || w == "<files>")) {
            offered.push_back(w);
        }
    }
    // unique drops only neighbouring duplicates, so the sort comes first. Expected lists must be
    // sorted and free of duplicates too.
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    return offered;
}

Words Sorted(Words words) {
    std::sort(words.begin(), words.end());
    return words;
}

Words SettingNames(bool readableOnly) {
    Words names;
    for (const auto& s : AllSettings()) {
        if (!readableOnly || IsReadable(s)) {
            names.push_back(s.name);
        }
    }
    return Sorted(names);
}

// The setting must exist, as the pointer is used unchecked and FindSetting gives null for an
// unknown name.
Words ValueIds(const char* setting) {
    Words ids;
    for (const auto& v : FindSetting(setting)->values) {
        ids.push_back(v.id);
    }
    return Sorted(ids);
}

// The command is given by its full words, such as "firmware update", and compared as text. An
// option with flag 0 is listed for every command, the others when their bit is in the command's
// mask. An unknown command gives an empty list.
Words LongOptions(const char* command) {
    Words options;
    for (const auto& c : AllCommands()) {
        if (std::string(c.words) != command) {
            continue;
        }
        for (const auto& o : AllOptions()) {
            if (o.flag == 0 || (OptionsOf(c) & o.flag) != 0) {
                options.push_back(std::string("--") + o.longName);
            }
        }
    }
    return Sorted(options);
}

Words After(const char* group) {
    Words words;
    for (const CommandSpec* c : CommandsOfGroup(AllCommands(), group)) {
        // The extra 1 skips the space after the group: "firmware info" becomes "info".
        words.push_back(std::string(c->words).substr(std::string(group).size() + 1));
    }
    return Sorted(words);
}

const char* const kShells[] = {"bash", "zsh", "fish"};

} // namespace

TEST(Completion, EachShellOffersWhatTheCommandTableTakes) {
    struct Case {
        Words typed;
        std::string current;
        Words offered;
    };
    // An empty offered list means that the shell must print no candidate at all. Fixed-Style
    // checks that a setting name is matched in any letter case.
    const Case cases[] = {
        {{}, "", Sorted(FirstWords(AllCommands()))},
        {{}, "fi", {"firmware"}},
        {{"-j"}, "", Sorted(FirstWords(AllCommands()))}, // options before the command
        {{}, "--", Sorted({"--help", "--version"})},
        {{"firmware"}, "", After("firmware")},
        {{"get"}, "", SettingNames(true)},
        {{"set"}, "", SettingNames(false)},
        {{"set"}, "sh", {"shake", "shift-sound"}},
        {{"set", "shake"}, "", ValueIds("shake")},
        {{"set", "bandwidth"}, "n", {"narrow-band"}}, // an alias of usb-mode
        {{"--json", "set", "Fixed-Style"}, "", ValueIds("fixed-style")},
        {{"set", "skype-indicator"}, "ringing", {"ringing", "ringing-other"}},
        {{"set", "shake"}, "--", LongOptions("set")},
        {{"firmware", "update"}, "--", LongOptions("firmware update")},
        {{"monitor"}, "--f", {"--follow"}},
        {{"set", "--timeout"}, "", {}}, // the value of an option
        {{"set", "--timeout", "5", "shake"}, "o", {"off", "open-close"}},
        {{"set", "usb-mode", "standard"}, "", {}},
        {{"status"}, "", {}},
        {{"raw"}, "", {}},
    };
    for (const char* shell : kShells) {
        for (const auto& c : cases) {
            std::string shown = shell;
            for (const auto& w : c.typed) {
                shown += " " + w;
            }
            SCOPED_TRACE(shown + " [" + c.current + "]");
            EXPECT_EQ(Complete(shell, c.typed, c.current), c.offered);
        }
    }
}

TEST(Completion, FirmwareFilesAreCompletedAsFiles) {
    clitest::TempDir dir;
    const std::string file = (dir.Path() / "fw109.bin").string();
    std::ofstream(file) << "x";
    for (const char* command : {"info", "update"}) {
        for (const char* shell : kShells) {
            SCOPED_TRACE(std::string(shell) + " " + command);
            const Words offered =
                Complete(shell, {"firmware", command}, (dir.Path() / "fw").string());
            // The directory holds a single file, so "fw" can only complete to its full path. For
            // zsh the marker shows that the function asked for files.
            EXPECT_EQ(offered, Words{std::string(shell) == "zsh" ? "<files>" : file});
        }
    }
}

TEST(Completion, ScriptsAreWellFormedAndRegisterForTheProgram) {
    struct Case {
        std::vector<std::string> argv;
        const char* says; // a part of the output
    };
    // The first three cases parse the script without running it. Their empty text is found in any
    // output, so the exit code and the empty stderr decide. In the last case the newline and the
    // tab show that -j starts a line and has a description after it.
    const Case cases[] = {
        {{TLX27N_BASH, "-n", TLX27NCTL_BASH_COMPLETION}, ""},
        {{TLX27N_ZSH, "-n", TLX27NCTL_ZSH_COMPLETION}, ""},
        {{TLX27N_FISH, "--no-execute", TLX27NCTL_FISH_COMPLETION}, ""},
        {{TLX27N_BASH, "--norc", "-c", "source \"$1\"; complete -p tlx27nctl", "bash",
          TLX27NCTL_BASH_COMPLETION},
         "complete -F _tlx27nctl tlx27nctl"},
        // fish offers the short options too
        {{TLX27N_FISH, "--no-config", "-c", "source $argv[1]; complete -C 'tlx27nctl status -'",
          TLX27NCTL_FISH_COMPLETION},
         "\n-j\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv[0] + " " + c.argv[c.argv.size() - 1]);
        const clitest::CliResult r = RunCli(c.argv, {});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    std::ifstream zsh(TLX27NCTL_ZSH_COMPLETION);
    std::string first;
    std::getline(zsh, first);
    EXPECT_EQ(first, "#compdef tlx27nctl"); // what makes compinit bind it to the program
}
