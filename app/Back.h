#pragma once
// The backdrop: a black window over the whole screen that hides the desktop behind the main window.
// Whenever it becomes the active window it shows, raises and focuses the main window again, unless
// the program is quitting.

#include "platform/TForm.h"

#include <cstdint>

class TfrmBack : public TForm {
public:
    explicit TfrmBack(TComponent* Owner);
    String ClassName() const override { return "TfrmBack"; }

    void FormActivate(TObject* Sender);

protected:
    void Publish(TPublishedTable& table) override;
};

extern TfrmBack* frmBack;
// 0 while the program runs, 1 once it is quitting; read only by the backdrop's activation.
extern std::int32_t AppClosing;
