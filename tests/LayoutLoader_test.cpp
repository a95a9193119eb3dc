// Building a window from its layout text: what a good layout gives, and how a broken one is reported.
// A broken layout stops the program at start with a message box, so every message must lead the
// developer to the layout and the line.

#include "platform/LayoutLoader.h"
#include "platform/LayoutText.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small window with one control of each kind the cases need, and one handler of each signature.
class TfrmProbe : public TForm {
public:
    explicit TfrmProbe(TComponent* Owner) : TForm(Owner) {}
    // The class the layout's top object must name. The "layout of another window" case gives
    // TfrmOther and must be rejected.
    String ClassName() const override { return "TfrmProbe"; }

    // Each field stays null until the loader finds an object of that name in the layout and fills
    // the field through the published table.
    TLabel* lblTitle = nullptr;
    TButton* btnGo = nullptr;
    TEdit* txtValue = nullptr;
    TImage* imgLogo = nullptr;
    TCheckBox* chbFlag = nullptr;

    // The names of the handlers in the order they ran. After a load it must be empty, whether the
    // load succeeded or failed.
    std::vector<String> Ran;
    void btnGoClick(TObject*) { Ran.push_back("btnGoClick"); }
    void chbFlagClick(TObject*) { Ran.push_back("chbFlagClick"); }
    void txtValueKeyPress(TObject*, char& Key) {
        Ran.push_back("txtValueKeyPress");
        // The key is passed by reference, so replacing it shows the bound handler is this member
        // and not a copy that ignores the argument.
        Key = 'X';
    }
    void FormClose(TObject*, TCloseAction& Action) {
        Ran.push_back("FormClose");
        Action = TCloseAction::caNone;
    }

    // Each load builds a fresh table of the names it may fill. "TFRMPROBE" is the layout name that
    // every error message must begin with.
    void Load(const String& text) {
        TPublishedTable table;
        Publish(table);
        LoadFormLayoutText(this, table, "TFRMPROBE", text);
    }

protected:
    // Maps layout names to fields and methods. A name missing here is reported as an error. The
    // methods have three different signatures, click, key press and close, so the cases that bind
    // a handler to the wrong event can be caught.
    void Publish(TPublishedTable& table) override {
        table.Field("lblTitle", lblTitle);
        table.Field("btnGo", btnGo);
        table.Field("txtValue", txtValue);
        table.Field("imgLogo", imgLogo);
        table.Field("chbFlag", chbFlag);
        table.Method("btnGoClick", this, &TfrmProbe::btnGoClick);
        table.Method("chbFlagClick", this, &TfrmProbe::chbFlagClick);
        table.Method("txtValueKeyPress", this, &TfrmProbe::txtValueKeyPress);
        table.Method("FormClose", this, &TfrmProbe::FormClose);
    }
};

TEST(LayoutLoader, AGoodLayoutFillsTheFieldsSetsTheValuesAndBindsTheHandlers) {
    // The layout holds one control of each kind and binds one handler of each signature. The Czech
    // captions check that accented text survives loading.
    const String layout = "object frmProbe: TfrmProbe\n"
                          "  Caption = 'Zkouška'\n"
                          "  OnClose = FormClose\n"
                          "  object chbFlag: TCheckBox\n"
                          "    OnClick = chbFlagClick\n" // bound before the value that would fire it
                          "    Checked = True\n"
                          "  end\n"
                          "  object btnGo: TButton\n"
                          "    Left = 8\n"
                          "    Top = 16\n"
                          "    Caption = 'Spustit'\n"
                          "    OnClick = btnGoClick\n"
                          "  end\n"
                          "  object txtValue: TEdit\n"
                          "    Text = '2,0'\n"
                          "    OnKeyPress = txtValueKeyPress\n"
                          "  end\n"
                          "  object imgLogo: TImage\n"
                          "    AutoSize = True\n"
                          "    Picture = TBitmap 'closebox.bmp'\n"
                          "  end\n"
                          "  object lblTitle: TLabel\n"
                          "    Caption = 'Červené těleso'\n"
                          "  end\n"
                          "end\n";
    TfrmProbe form(nullptr);
    form.Load(layout);
    // Checked = True is read after OnClick is bound. A click event fired during loading would
    // therefore show up here.
    EXPECT_TRUE(form.Ran.empty()) << "a handler would run on a window that is only half built";

    ASSERT_NE(form.btnGo, nullptr);
    ASSERT_NE(form.txtValue, nullptr);
    ASSERT_NE(form.imgLogo, nullptr);
    ASSERT_NE(form.lblTitle, nullptr);
    ASSERT_NE(form.chbFlag, nullptr);
    EXPECT_EQ(form.Name(), "frmProbe");
    EXPECT_EQ(form.Caption(), "Zkouška");
    EXPECT_EQ(form.btnGo->Name(), "btnGo");
    EXPECT_EQ(form.btnGo->Parent(), &form);
    EXPECT_EQ(form.btnGo->Left(), 8);
    EXPECT_EQ(form.btnGo->Top(), 16);
    EXPECT_EQ(form.btnGo->Caption(), "Spustit");
    EXPECT_EQ(form.lblTitle->Caption(), "Červené těleso") << "Czech text would be mangled on the way in";
    EXPECT_TRUE(form.chbFlag->Checked());
    // With AutoSize, the control takes its width from the picture file, so both widths must match
    // and be positive.
    EXPECT_EQ(form.imgLogo->Picture()->Width(), form.imgLogo->Width())
        << "the picture would not size its control";
    EXPECT_GT(form.imgLogo->Width(), 0);

    // The handlers are the window's own members.
    form.btnGo->Click();
    char key = '5';
    ASSERT_TRUE(form.txtValue->OnKeyPress());
    form.txtValue->OnKeyPress()(form.txtValue, key);
    EXPECT_EQ(key, 'X') << "the key handler could not replace the typed key";
    // Unchecking after the load does fire chbFlagClick. Events are held back only while loading.
    form.chbFlag->SetChecked(false);
    form.Close();
    // The order follows the calls above: click, key press, checkbox and close.
    EXPECT_EQ(form.Ran, (std::vector<String>{"btnGoClick", "txtValueKeyPress", "chbFlagClick", "FormClose"}));
}

TEST(LayoutLoader, ABrokenLayoutNamesTheLayoutAndTheLine) {
    struct Case {
        const char* What;
        String Text;
        int Line;
        const char* Names; // what the message must mention for the developer to find the fault
    };
    const String head = "object frmProbe: TfrmProbe\n"; // line 1
    const std::vector<Case> cases = {
        {"unknown class", head + "  object lblTitle: TLabell\n  end\nend\n", 2, "TLabell"},
        {"unknown property",
         head + "  object lblTitle: TLabel\n    Left = 3\n    Colour = clRed\n  end\nend\n", 4, "Colour"},
        {"property of another class", head + "  object lblTitle: TLabel\n    Checked = True\n  end\nend\n", 3,
         "Checked"},
        {"unknown property of the window", head + "  Caption = 'x'\n  Transparent = True\nend\n", 3,
         "Transparent"},
        {"unknown handler", head + "  object btnGo: TButton\n    OnClick = btnStopClick\n  end\nend\n", 3,
         "btnStopClick"},
        {"key handler on a click",
         head + "  object btnGo: TButton\n    OnClick = txtValueKeyPress\n  end\nend\n", 3,
         "txtValueKeyPress"},
        {"click handler on a key press",
         head + "  object txtValue: TEdit\n    OnKeyPress = btnGoClick\n  end\nend\n", 3, "btnGoClick"},
        {"click handler on closing", head + "  OnClose = btnGoClick\nend\n", 2, "btnGoClick"},
        {"text where a number belongs", head + "  object btnGo: TButton\n    Left = 'x'\n  end\nend\n", 3,
         "number"},
        {"neither True nor False", head + "  object btnGo: TButton\n    Visible = Maybe\n  end\nend\n", 3,
         "True or False"},
        {"unknown enumeration value",
         head + "  object lblTitle: TLabel\n    Alignment = taMiddle\n  end\nend\n", 3, "taMiddle"},
        {"window without end", head + "  object btnGo: TButton\n  end\n", 1, "frmProbe"},
        {"text cut short inside a control", head + "  object btnGo: TButton\n    Left = 3\n", 2, "btnGo"},
        {"control without a field", head + "  object lblStray: TLabel\n  end\nend\n", 2, "lblStray"},
        {"field of another class", head + "  object lblTitle: TButton\n  end\nend\n", 2, "lblTitle"},
        {"the same control twice",
         head + "  object btnGo: TButton\n  end\n  object btnGo: TButton\n  end\nend\n", 4, "btnGo"},
        {"control on a label",
         head + "  object lblTitle: TLabel\n    object btnGo: TButton\n    end\n  end\nend\n", 3, "btnGo"},
        {"missing picture file",
         head + "  object imgLogo: TImage\n    AutoSize = True\n    Picture = TBitmap 'missing.bmp'\n  "
                "end\nend\n",
         4, "missing.bmp"},
        {"unknown picture class",
         head + "  object imgLogo: TImage\n    Picture = TGIFImage 'closebox.bmp'\n  end\nend\n", 3,
         "TGIFImage"},
        {"layout of another window", "object frmProbe: TfrmOther\nend\n", 1, "TfrmOther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a fresh form, so no field or handler carries over from the case before.
        TfrmProbe form(nullptr);
        try {
            form.Load(c.Text);
            ADD_FAILURE() << "the broken layout would be shown as a half-built window";
        } catch (const ELayoutError& error) {
            EXPECT_EQ(error.Layout(), "TFRMPROBE");
            EXPECT_EQ(error.Line(), c.Line)
                << "the message would send the developer to the wrong line: " << error.Message();
            const String prefix = "TFRMPROBE, line " + std::to_string(c.Line) + ": ";
            EXPECT_EQ(error.Message().rfind(prefix, 0), 0u)
                << "the message box would not name the layout and the line: " << error.Message();
            // The message must contain the offending name or the kind of value expected, for
            // example "number" or "True or False".
            EXPECT_NE(error.Message().find(c.Names), String::npos)
                << "the message would not say what is wrong: " << error.Message();
        }
        // This also covers the cases where a handler was bound before the fault.
        EXPECT_TRUE(form.Ran.empty()) << "a handler would run on a window whose layout failed";
    }
}

TEST(LayoutLoader, AWindowWhoseLayoutFailedCanStillBeDestroyed) {
    // Start-up frees the half-built window; the controls made before the fault go with it.
    auto* form = new TfrmProbe(nullptr);
    const String text = "object frmProbe: TfrmProbe\n"
                        "  object btnGo: TButton\n"
                        "    OnClick = btnGoClick\n"
                        "  end\n"
                        "  object lblTitle: TLabel\n"
                        "    Caption = 'ok'\n"
                        "  end\n"
                        "  object chbFlag: TCheckBox\n"
                        "    OnClick = chbFlagClick\n"
                        "    Checked = Yes\n"
                        "  end\n"
                        "end\n";
    // Checked = Yes is neither True nor False, so the load fails at the checkbox's third line,
    // after its OnClick was bound.
    EXPECT_THROW(form->Load(text), ELayoutError);
    // btnGo, lblTitle and chbFlag were all created before the fault, and the form still owns them.
    EXPECT_EQ(form->ComponentCount(), 3) << "controls made before the fault would be lost";
    // A failed load must still end the loading state. Otherwise the window's events would stay
    // held back.
    EXPECT_FALSE(form->Loading()) << "the window would stay silent for good";
    EXPECT_TRUE(form->Ran.empty()) << "a handler would run on a window whose layout failed";
    // Deleting the form must also free the controls made before the fault.
    delete form;
}

} // namespace
