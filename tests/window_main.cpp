#include "ui/polish_translations.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bundled tasks of the build, as learners get them, whatever folder the tests run from.
    qputenv("TARVIK_TASKS_DIR", TARVIK_BUNDLED_TASKS);
    QApplication app(argc, argv);
    tarvik::install_polish_translations();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
