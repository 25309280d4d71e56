// SPDX-License-Identifier: MIT
#include "shell/AccessAdvice.h"

#include "res/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell {
namespace {

using tlx27n::unit::OpenProblem;

// Turns the reason a unit cannot be opened into text for the user: a short tip, or a longer
// message that can carry shell commands to copy. FindUdevRule reports where the rule file lies,
// and AccessMessage picks its wording from that result, so the lookup comes first. Nothing here
// runs a command or keeps state.
constexpr unsigned IDS_TIP_NO_PERMISSION = 30200;
constexpr unsigned IDS_TIP_BUSY = 30201;
constexpr unsigned IDS_RULE_NOT_INSTALLED = 30202;
constexpr unsigned IDS_RULE_IN_SOURCE_TREE = 30203;
constexpr unsigned IDS_RULE_NOT_APPLIED = 30204;
constexpr unsigned IDS_UNIT_BUSY = 30205;

// Reloading makes udev read the rule files again; the trigger then replays events for hidraw
// devices already connected, so the rule reaches them without replugging.
const QString kApply = QStringLiteral(
    "sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw");

QString InstallCommands(const QString& rule) {
    return QStringLiteral("sudo install -m 644 %1 /etc/udev/rules.d/\n").arg(rule) + kApply;
}

} // namespace

QStringList UdevRuleDirs() {
    return {QStringLiteral("/etc/udev/rules.d"), QStringLiteral("/run/udev/rules.d"),
            QStringLiteral("/usr/lib/udev/rules.d"), QStringLiteral("/lib/udev/rules.d")};
}

QString ProgramRuleDir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(TLX27N_UDEV_RULES_FROM_BINDIR));
}

UdevRule FindUdevRule(const QStringList& udevDirs, const QString& programRuleDir) {
    const QString name = QString::fromLatin1(kUdevRuleName);
    // The list's order decides: with copies in /etc and /usr/lib, UdevRuleDirs() makes this return
    // the /etc path. A directory of that name does not count.
    for (const QString& dir : udevDirs) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo(path).isFile()) {
            return {UdevRule::Where::Installed, path};
        }
    }
    const QString beside = QDir(programRuleDir).filePath(name);
    if (QFileInfo(beside).isFile()) {
        return {UdevRule::Where::BesideProgram, beside};
    }
    // The path is relative and not looked up, so the commands built from it must run in the folder
    // that holds packaging/.
    return {UdevRule::Where::SourceTree, QStringLiteral("packaging/") + name};
}

QString AccessTip(OpenProblem problem) {
    switch (problem) {
    case OpenProblem::Permission:
        return res::String(IDS_TIP_NO_PERMISSION);
    case OpenProblem::Busy:
        return res::String(IDS_TIP_BUSY);
    default:
        return {};
    }
}

QString AccessMessage(OpenProblem problem, const QString& node, const UdevRule& rule) {
    if (problem == OpenProblem::Busy) {
        return res::Format(IDS_UNIT_BUSY, {node});
    }
    if (problem != OpenProblem::Permission) {
        return {};
    }
    switch (rule.where) {
    case UdevRule::Where::Installed:
        // The file is already in place, so only the reload and trigger are given, without a copy
        // step.
        return res::Format(IDS_RULE_NOT_APPLIED, {node, rule.path, kApply});
    case UdevRule::Where::BesideProgram:
        return res::Format(IDS_RULE_NOT_INSTALLED, {node, InstallCommands(rule.path)});
    case UdevRule::Where::SourceTree:
        break;
    }
    return res::Format(IDS_RULE_IN_SOURCE_TREE, {node, InstallCommands(rule.path)});
}

} // namespace shell
