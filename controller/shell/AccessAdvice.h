#pragma once
// SPDX-License-Identifier: MIT
// What the program tells the user about a unit that is there but cannot be used (the presence
// watcher's WM_DEVICE_ACCESS): the tray tip, and the message that says why and what to do. For
// a unit this user may not open, that is the udev rule 70-tlx27n.rules and the commands that
// install it or apply it, as far as the program can tell where the rule is.

#include "unit/Access.h"

#include <QString>
#include <QStringList>

namespace shell {

inline constexpr const char* kUdevRuleName = "70-tlx27n.rules";

struct UdevRule {
    enum class Where {
        Installed,     // in a folder udev reads: `path`
        BesideProgram, // only where this program's install put it (`path`): udev does not read it
        SourceTree,    // nowhere: the program runs from its build tree; packaging/ has the rule
    };
    Where where = Where::SourceTree;
    QString path;
};

// The folders udev reads rules from.
QStringList UdevRuleDirs();
// The folder this program's install puts the rule into.
QString ProgramRuleDir();
// Where the rule is: the first of `udevDirs` that holds it, else `programRuleDir` if it does.
UdevRule FindUdevRule(const QStringList& udevDirs, const QString& programRuleDir);

// The tray tip for a blocked unit; empty for any other problem.
QString AccessTip(tlx27n::unit::OpenProblem problem);

// The message for a blocked unit whose node is `node`; empty for any other problem.
QString AccessMessage(tlx27n::unit::OpenProblem problem, const QString& node, const UdevRule& rule);

} // namespace shell
