#pragma once
// What screen readers see: Qt's own widgets describe themselves (a label's text, an edit box's text,
// a slider's value and range, a check box's state, the chosen item, a button's caption). Pictures
// that act as buttons get a name of their own (AccessibleName) and a press action that does what a
// click does.

// Installs the accessibility support for the layer's self-drawn controls; TApplication does it once.
void InstallAccessibility();
