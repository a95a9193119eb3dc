// The program's icon is read once the message loop runs; a window made before then takes it too.

#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

TEST(MainIcon, AWindowMadeBeforeTheIconIsReadTakesIt) {
    Application->Initialize();
    auto form = std::make_unique<TForm>(Application);
    QTest::qWait(20);
    ASSERT_FALSE(QApplication::windowIcon().isNull()) << "the icon in the resources was not read";
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(form->Widget()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    auto later = std::make_unique<TForm>(Application);
    EXPECT_FALSE(later->Widget()->windowIcon().isNull()) << "a window made afterwards has it from the start";
}
