#pragma once
// The application object: owns the forms, runs the message loop, and handles the exceptions that
// event handlers raise.
//
// CreateForm fills the program's reference before the form's constructor body runs, so a constructor
// may already reach its own form through it. The first form created is the main form: Run shows it,
// and closing it ends the loop. The loop ends when it takes the quit message (PostQuitMessage or
// Terminate) from its queue.

#include "platform/TForm.h"

#include <new>

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    String ClassName() const override { return "TApplication"; }

    void Initialize();
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value);
    TForm* MainForm() const { return FMainForm; }

    template <class T> void CreateForm(T*& reference);
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles what is waiting in the queue, then returns.
    void ProcessMessages();

    // The standard handling of an exception raised in an event handler: a message box with the
    // message, the title as its caption, an OK button and a stop icon.
    void ShowException(const Exception* exception);
    // Call inside a catch block: EAbort is silent, an Exception is shown, anything else is shown as an
    // Exception with an empty message.
    void HandleException(TObject* sender);

    // Layer internals.
    bool ShuttingDown() const { return FShuttingDown; }
    void Release(TForm* form);
    void ApplyIcon(TForm* form);

protected:
    // A main form destroyed before the application object is its main form no longer.
    void Notification(TComponent* component, TOperation operation) override;

private:
    void FormCreated(TForm* form);
    String FTitle;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FShuttingDown = false;
};

extern TApplication* Application;

template <class T> void TApplication::CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        ::new (memory) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    FormCreated(reference);
}

// The program's entry function, called by the layer once the application object exists.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
