// Wiring only: the application does the rest.

#include "platform/qt/ClockApplication.h"

int main(int argc, char** argv) {
    horvane::ClockApplication clock(argc, argv);
    return clock.exec();
}
