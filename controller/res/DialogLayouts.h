#pragma once
// Layouts of the controller's dialogs: every control with its id, kind, template text and
// rectangle in dialog units (the template's font gives the dialog-unit size).
