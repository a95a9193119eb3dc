// A shown or focused form is the active window at once, as on Windows: the backdrop's activation
// handler, which shows the main window, runs inside Run's showing of the backdrop and not a round
// trip to the window system later. The window system's confirmation must not run it a second time,
// while its own later activations (a click on the window) must.

#include "platform/TForm.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct CountedForm {
    CountedForm() {
        Form->SetBounds(0, 0, 200, 100);
        Form->SetOnActivate([this](TObject*) { ++Activations; });
    }
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    int Activations = 0;
};

// Long enough for the window system's answers to every request made before.
void LetTheWindowSystemAnswer() { QTest::qWait(50); }

} // namespace

TEST(TForm, ShowingAFormRunsItsActivationAtOnceAndOnlyOnce) {
    CountedForm first;
    first.Form->Show();
    EXPECT_EQ(first.Activations, 1) << "the activation would wait for the window system";
    LetTheWindowSystemAnswer();
    EXPECT_TRUE(first.Form->Active());
    EXPECT_EQ(first.Activations, 1) << "the window system's confirmation would activate it again";

    first.Form->SetFocus();
    first.Form->Show();
    LetTheWindowSystemAnswer();
    EXPECT_EQ(first.Activations, 1) << "focusing or showing the active form would activate it again";
}

TEST(TForm, AnotherWindowTakingTheActivationLetsTheNextOneRunAgain) {
    CountedForm first, second;
    first.Form->Show();
    second.Form->Show();
    EXPECT_EQ(second.Activations, 1);
    LetTheWindowSystemAnswer();
    ASSERT_TRUE(second.Form->Active());
    const int before = first.Activations;

    // The window system activates the first window, as for a click on it.
    first.Form->Widget()->activateWindow();
    LetTheWindowSystemAnswer();
    EXPECT_TRUE(first.Form->Active());
    EXPECT_EQ(first.Activations, before + 1) << "a click on the window would not activate it";

    // Hidden and shown again, the second window is activated again.
    second.Form->Hide();
    second.Form->Show();
    EXPECT_EQ(second.Activations, 2);
    LetTheWindowSystemAnswer();
    EXPECT_EQ(second.Activations, 2);
    EXPECT_TRUE(second.Form->Active());
}

TEST(TForm, AnActivationHandlerThatShowsAnotherFormLeavesThatOneActive) {
    CountedForm backdrop, main;
    backdrop.Form->SetOnActivate([&](TObject*) {
        ++backdrop.Activations;
        main.Form->Show();
        main.Form->SetFocus();
    });
    backdrop.Form->Show();
    EXPECT_EQ(backdrop.Activations, 1);
    EXPECT_TRUE(main.Form->Widget()->isVisible()) << "the handler would not have run within Show";
    LetTheWindowSystemAnswer();
    EXPECT_TRUE(main.Form->Active()) << "the backdrop would end up in front of the window it showed";
    EXPECT_EQ(main.Activations, 1);
}
