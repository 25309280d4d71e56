// SPDX-License-Identifier: MIT
#include "sim/tool/RunOptions.h"

#include "sim/tool/Text.h"

#include <chrono>
#include <functional>
#include <map>

namespace tlx27n::sim::tool {

// Only printed, never parsed: an option is recognised through the tables in ParseRunOptions, so a
// new one has to be added in both places.
const char* const kRunUsage =
    "tlx27n-sim run ROOT [option...]\n"
    "  --type 1|2|3|4         device type (default 1: standard)\n"
    "  --product 0xPPPP       any product ID instead of a type\n"
    "  --version X.YY         firmware version in the identify reply (default 1.08)\n"
    "  --tag TAG              model tag in the identify reply (default T27N)\n"
    "  --number N             hidraw number (default 0)\n"
    "  --renumber             every plug after the first takes the next hidraw number\n"
    "  --report-id ID         declare report ID ID (default: no report IDs)\n"
    "  --inputs N             vendor input values (default 35)\n"
    "  --outputs N            vendor output values (default 35)\n"
    "  --extra-controls       declare non-vendor controls around the vendor values\n"
    "  --hostile SHAPE        declare the costly controls of a misbehaving unit as well:\n"
    "                         button-bits, array-usages, array-selectors, value-caps, pages\n"
    "  --foreign N[:VID:PID]  an entry of another device at hidraw N (repeatable)\n"
    "  --unreadable N         an entry at hidraw N whose files are missing (repeatable)\n"
    "  --pacing               at most one report per millisecond each way\n"
    "  --reply-to-sets        answer set requests too\n"
    "  --restart-delay MS     time away during a restart (default 1500)\n"
    "  --reset-duration MS    time a reset takes before its reply (default 200)\n"
    "  --unplugged            start unplugged\n"
    "  --ctl PATH             control socket (default ROOT/sim.ctl)\n";

std::filesystem::path DefaultControlPath(const std::filesystem::path& root) {
    return root / "sim.ctl";
}

namespace {

// Accepts a number alone or a number with both IDs; one colon is refused. "7:0x1234:0x5678" has
// its colons at 1 and 8, so the vendor ID is the 6 characters from index 2 and the product ID
// starts at 9. IDs without 0x are read as decimal.
ExtraEntry Foreign(const std::string& spec) {
    ExtraEntry e;
    const auto first = spec.find(':');
    // Without a colon `first` is npos, and substr(0, npos) yields the whole text.
    e.number = static_cast<int>(Number(spec.substr(0, first), 0, 9999, "--foreign number"));
    if (first != std::string::npos) {
        const auto second = spec.find(':', first + 1);
        if (second == std::string::npos) {
            throw UsageError("--foreign takes N or N:VID:PID, not '" + spec + "'");
        }
        e.vendorId = static_cast<uint16_t>(
            Number(spec.substr(first + 1, second - first - 1), 0, 0xFFFF, "vendor ID"));
        // Takes everything after the second colon, so a further colon ends up in the text given to
        // Number, which refuses it.
        e.productId =
            static_cast<uint16_t>(Number(spec.substr(second + 1), 0, 0xFFFF, "product ID"));
    }
    return e;
}

// Allows 0, for no delay, up to 600000 ms, which is ten minutes.
std::chrono::milliseconds Millis(const std::string& text, const std::string& what) {
    return std::chrono::milliseconds(Number(text, 0, 600000, what));
}

} // namespace

RunOptions ParseRunOptions(const std::vector<std::string>& words) {
    // A leading dash is taken for an option given where the root belongs. A directory whose name
    // starts with a dash can still be passed as "./-name".
    if (words.empty() || words[0].starts_with("-")) {
        throw UsageError(std::string("the root directory is missing\n") + kRunUsage);
    }
    RunOptions run;
    run.root = words[0];
    SimOptions& o = run.unit;
    using Setter = std::function<void(const std::string&)>;
    // The functions hold references to `run` and `o`, so the tables must not outlive this call.
    // Options apply in the order given and the last one wins: --type and --product set the same
    // field, so "--type 2 --product 0x4014" ends with 0x4014. --foreign and --unreadable append
    // instead, which makes them repeatable.
    const std::map<std::string, Setter> valued = {
        {"--type",
         [&](const std::string& v) {
             o.productId = ProductOfType(static_cast<int>(Number(v, 1, 4, "--type")));
         }},
        {"--product",
         [&](const std::string& v) {
             // The range check keeps the value within 16 bits, so the cast loses nothing; the
             // other narrowing casts here rely on their ranges in the same way.
             o.productId = static_cast<uint16_t>(Number(v, 0, 0xFFFF, "--product"));
         }},
        {"--version", [&](const std::string& v) { o.version = v; }},
        {"--tag", [&](const std::string& v) { o.modelTag = v; }},
        {"--number",
         [&](const std::string& v) {
             o.hidrawNumber = static_cast<int>(Number(v, 0, 9999, "--number"));
         }},
        {"--report-id",
         [&](const std::string& v) {
             o.format.reportId = static_cast<uint8_t>(Number(v, 1, 255, "--report-id"));
         }},
        {"--inputs",
         [&](const std::string& v) {
             o.format.inputValues = static_cast<int>(Number(v, 11, 255, "--inputs"));
         }},
        {"--outputs",
         [&](const std::string& v) {
             o.format.outputValues = static_cast<int>(Number(v, 5, 255, "--outputs"));
         }},
        {"--hostile",
         [&](const std::string& v) {
             const auto shape = HostileShapeNamed(v);
             if (!shape) {
                 throw UsageError("unknown --hostile shape '" + v + "'");
             }
             o.format.hostile = *shape;
         }},
        {"--foreign", [&](const std::string& v) { o.extraEntries.push_back(Foreign(v)); }},
        {"--unreadable",
         [&](const std::string& v) {
             ExtraEntry e;
             e.number = static_cast<int>(Number(v, 0, 9999, "--unreadable"));
             e.unreadable = true;
             o.extraEntries.push_back(e);
         }},
        {"--restart-delay",
         [&](const std::string& v) { o.restartDelay = Millis(v, "--restart-delay"); }},
        {"--reset-duration",
         [&](const std::string& v) { o.resetDuration = Millis(v, "--reset-duration"); }},
        {"--ctl", [&](const std::string& v) { run.control = v; }},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--renumber", [&] { o.renumberOnReplug = true; }},
        {"--extra-controls", [&] { o.format.extraControls = true; }},
        {"--pacing", [&] { o.pacing = true; }},
        {"--reply-to-sets", [&] { o.replyToSets = true; }},
        {"--unplugged", [&] { o.plugged = false; }},
    };
    // Starts at 1 because word 0 is the root.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (const auto flag = flags.find(words[i]); flag != flags.end()) {
            flag->second();
        } else if (const auto option = valued.find(words[i]); option != valued.end()) {
            if (i + 1 >= words.size()) {
                throw UsageError(words[i] + " needs a value");
            }
            // Steps over the value as it is used, so a value is never looked up as an option:
            // "--tag --pacing" sets the tag to "--pacing" and leaves pacing alone.
            option->second(words[++i]);
        } else {
            throw UsageError("unknown option '" + words[i] + "'\n" + kRunUsage);
        }
    }
    // An empty --ctl value also ends up here and gets the default. A given path is used as it
    // stands, not relative to the root.
    if (run.control.empty()) {
        run.control = DefaultControlPath(run.root);
    }
    return run;
}

} // namespace tlx27n::sim::tool
