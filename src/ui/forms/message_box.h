// The standard message boxes (error, warning, information) and the seam
// through which tests take their place: every box the program shows passes
// through one replaceable function, which gets what the box would show and
// gives back the button the user would press.
#pragma once

#include <functional>
#include <string>

enum class TMsgDlgType { mtWarning, mtError, mtInformation };

enum class TMsgDlgBtn { mbOK };

using MessageBoxSeam =
    std::function<TMsgDlgBtn(TMsgDlgType kind, const std::string& title, const std::string& text)>;

// Installs seam in place of the real modal boxes and returns the one it
// replaces; an empty seam restores the real boxes.
MessageBoxSeam setMessageBoxSeam(MessageBoxSeam seam);

// A modal box with the kind's icon, the title, the text and one OK button,
// which Enter and Escape both press. Centred on the screen.
TMsgDlgBtn showMessageBox(TMsgDlgType kind, const std::string& title, const std::string& text);

// The standard box of the kind, titled by its kind ("Warning", "Error",
// "Information").
TMsgDlgBtn MessageDlg(const std::string& text, TMsgDlgType kind);
