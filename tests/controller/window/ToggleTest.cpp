// SPDX-License-Identifier: MIT
// Showing and hiding the control window by the unit's gesture: the windows that belong to it
// close as it hides, it comes to the front as it shows, and the unit is told each time.

#include "WindowFixture.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QMessageBox* OpenBox(QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("TLX-27N Controller"),
                                QStringLiteral("A question"), QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace

TEST_F(WindowTest, TheGestureShowsTheHiddenWindowCentredInFrontAndTellsTheUnit) {
    ASSERT_TRUE(m_frame->m_bFirstShow);
    m_dlg->Post(WM_TOGGLE_CONTROL_WINDOW);
    support::DrainPostedEvents();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_frame->m_bFirstShow);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred as far as the frame was known before the window first showed.
    const QPoint offset = m_dlg->frameGeometry().center() - work.center();
    EXPECT_LE(std::abs(offset.x()), 2);
    EXPECT_LE(std::abs(offset.y()), 2);
    EXPECT_EQ(To(*m_dlg, WM_REPORT_RESULT),
              (std::vector<MsgRecord>{{m_dlg, WM_REPORT_RESULT, 1, 0, false}}));

    // Hidden by the next gesture (relayed by the frame this time), and told again.
    m_spy.Clear();
    m_frame->Post(WM_TOGGLE_CONTROL_WINDOW);
    support::DrainPostedEvents();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(To(*m_dlg, WM_REPORT_RESULT).size(), 1U);

    // Shown again where it was, not centred anew.
    m_dlg->move(m_dlg->pos() + QPoint(25, 15));
    const QPoint moved = m_dlg->pos();
    m_dlg->Post(WM_TOGGLE_CONTROL_WINDOW);
    support::DrainPostedEvents();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->pos(), moved);
}

TEST_F(WindowTest, HidingClosesTheWindowsThatBelongToItAndNoOthers) {
    struct Case {
        const char* name;
        std::function<QWidget*(CcontrollerDlg*)> owner;
        bool closes;
    };
    QWidget stranger; // another top-level window of the program
    const Case cases[] = {
        {"box of the window", [](CcontrollerDlg* d) -> QWidget* { return d; }, true},
        {"box of a panel",
         [](CcontrollerDlg* d) -> QWidget* { return d->Panels().GetPanel(PANEL_GENERAL); }, true},
        {"box of a panel's control",
         [](CcontrollerDlg* d) -> QWidget* {
             return d->Panels().GetPanel(PANEL_HOME)->findChildren<QWidget*>().value(0);
         },
         true},
        {"box of a dialog of the window",
         [](CcontrollerDlg* d) -> QWidget* {
             auto* dialog = new QDialog(d);
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->show();
             return dialog;
         },
         true},
        {"box of another window", [&stranger](CcontrollerDlg*) -> QWidget* { return &stranger; },
         false},
        {"box without owner", [](CcontrollerDlg*) -> QWidget* { return nullptr; }, false},
    };
    for (const Case& c : cases) {
        ShowWindow();
        QWidget* owner = c.owner(m_dlg);
        QPointer<QMessageBox> box = OpenBox(owner);
        QPointer<QWidget> ownerWindow = owner != nullptr ? owner->window() : nullptr;
        ASSERT_TRUE(box->isVisible()) << c.name;

        m_dlg->Post(WM_TOGGLE_CONTROL_WINDOW);
        support::DrainPostedEvents();
        EXPECT_FALSE(m_dlg->isVisible()) << c.name;
        EXPECT_EQ(box.isNull(), c.closes) << c.name;
        if (ownerWindow && ownerWindow != m_dlg && c.closes) {
            EXPECT_TRUE(ownerWindow.isNull()) << c.name; // the dialog closed too
        }
        delete box;
        m_dlg->Post(WM_TOGGLE_CONTROL_WINDOW); // visible again for the next case
        support::DrainPostedEvents();
    }
}

TEST_F(WindowTest, AModalBoxOfAPanelIsClosedByTheGestureWhileItRuns) {
    ShowWindow();
    QWidget* panel = m_dlg->Panels().GetPanel(PANEL_HOME);
    // The gesture arrives while the box runs its own loop, as a unit's shake does.
    m_dlg->Post(WM_TOGGLE_CONTROL_WINDOW);
    bool hung = false;
    QTimer guard; // only ends a hang
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&hung] {
        hung = true;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    guard.start(20000);
    const int answer = m_app.MessageBox(panel, QStringLiteral("Open"), MB_OKCANCEL);
    EXPECT_FALSE(hung);
    EXPECT_EQ(answer, IDCANCEL); // closed as by its close box
    support::DrainPostedEvents();
    EXPECT_FALSE(m_dlg->isVisible());
}
