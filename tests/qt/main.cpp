// The adapter tests need a QApplication before any widget exists.

#include "UnprivilegedQuery.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv) {
    // Widgets are tested without a screen unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The daytime peer tests run a query in a child process without the right to set the clock.
    if (argc == 3 && std::strcmp(argv[1], horvane::unprivilegedQueryOption) == 0) {
        return horvane::runUnprivilegedQuery(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
