// SPDX-License-Identifier: MIT
#include "platform/ProgramFileFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

namespace platform {

// Decides row by row what the dialog lists. The constructor compiles the name patterns once,
// SetActive turns the filtering on or off, and filterAcceptsRow passes folders and executable
// files before it tries a name against the patterns.
ProgramFileFilter::ProgramFileFilter(const QStringList& patterns, QObject* parent)
    : QSortFilterProxyModel(parent) {
    for (const QString& pattern : patterns) {
        // The whole name, as a file dialog's patterns are meant.
        m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern));
    }
}

void ProgramFileFilter::SetActive(bool active) {
    if (active != m_active) {
        m_active = active;
        // Rows already judged keep their verdict until the filter is invalidated.
        invalidateFilter();
    }
}

bool ProgramFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // A source model of another type offers no file information to judge by, so every row passes.
    if (!m_active || files == nullptr) {
        return true;
    }
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    if (info.isDir() || (info.isFile() && info.isExecutable())) {
        return true;
    }
    const QString name = info.fileName();
    for (const QRegularExpression& pattern : m_patterns) {
        if (pattern.match(name).hasMatch()) {
            return true;
        }
    }
    return false;
}

} // namespace platform
