// tlx27n-controller: the TLX-27N speakerphone's tray program.

#include "shell/ControllerApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CcontrollerApp app;
    if (!app.InitInstance()) {
        return 1;
    }
    return QApplication::exec();
}
