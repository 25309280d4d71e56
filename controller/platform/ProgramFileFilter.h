// SPDX-License-Identifier: MIT
#pragma once
// The open-file dialog's filter that lists programs: folders, the files this user may run
// whatever their names, and the files its name patterns name. A proxy over the dialog's file
// model, switched on while that filter is the selected one (Qt's own dialog only: a desktop's
// dialog takes no proxy).

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

namespace platform {

class ProgramFileFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    ProgramFileFilter(const QStringList& patterns, QObject* parent);

    void SetActive(bool active);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::vector<QRegularExpression> m_patterns; // names matched case-sensitively, as Linux does
    bool m_active = true;
};

} // namespace platform
