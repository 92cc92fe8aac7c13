// Tests run with a Qt application (for SQL drivers, pictures and timers) on
// the offscreen platform, so they need no display.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "app/AllForms.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    cv::registerAllForms();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
