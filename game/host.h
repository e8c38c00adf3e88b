#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// The modal boxes the menu and the console open. The window shows real
// dialogs; tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A Yes/No question with a question icon, Yes the default; true for Yes.
    virtual bool askYesNo(std::string_view prompt, std::string_view title) = 0;
    // A text box with an empty field; Cancel gives the empty text. An empty
    // title means the box has none of its own and shows the game's name.
    virtual std::string askText(std::string_view prompt, std::string_view title) = 0;
};

// What the rules ask of the game window itself.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void minimize() = 0;
    // Closes the game window, which ends the program.
    virtual void unload() = 0;
};

} // namespace zorvane
