#include "window/CcontrollerDlg.h"

#include "res/Resources.h"

CcontrollerDlg::CcontrollerDlg(QWidget* owner) : CxDialog(owner) {
    setWindowFlag(Qt::Dialog);
    setWindowTitle(res::String(405));
}

CcontrollerDlg::~CcontrollerDlg() = default;

void CcontrollerDlg::EnableAllPanels(bool) {}
