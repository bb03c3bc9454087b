// How the program's editors talk to the user: every message, question and
// dialog an editor asks for (file errors, save questions, Save as, Find,
// Replace and the replace prompt), worded and built here.
#pragma once

class TDialog;

/// The editors' dialog function: answers request `kind` (ed...) about
/// `info` with the command that ended the box or dialog shown; cmCancel
/// when a dialog could not be made.
unsigned short SchemeEditorDialog(int kind, void* info);

/// The Find dialog over a TFindDialogRec: the text to find and two options.
TDialog* MakeFindDialog();
/// The Replace dialog over a TReplaceDialogRec: the text to find, the new
/// text and four options.
TDialog* MakeReplaceDialog();
