/*
 * Builds the backdrop from its stored layout and clears the closing flag, then publishes
 * FormActivate by name so the layout's activation event can reach it.
 */
#include "app/Back.h"
#include "main/Main.h"

TfrmBack* frmBack = nullptr;
std::int32_t AppClosing = 0;

TfrmBack::TfrmBack(TComponent* Owner) : TForm(Owner) {
    LoadLayout();
    AppClosing = 0;
}

void TfrmBack::Publish(TPublishedTable& table) { table.Method("FormActivate", this, &TfrmBack::FormActivate); }

void TfrmBack::FormActivate(TObject*) {
    if (AppClosing != 0)
        return;
    frmMain->Show();
    frmMain->BringToFront();
    frmMain->SetFocus();
}
