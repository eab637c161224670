#pragma once
// main() for the GUI tests: Qt's offscreen platform unless one is set, and the program's own application
// set-up (names, fonts, Qt's Spanish texts), before the QApplication makes any widget.

#include "runtime.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

#define TOLVEK_GUI_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (!std::getenv("QT_QPA_PLATFORM"))                                                                           \
            setenv("QT_QPA_PLATFORM", "offscreen", 1);                                                                 \
        QApplication app(argc, argv);                                                                                  \
        forms::setupApplication(app);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
